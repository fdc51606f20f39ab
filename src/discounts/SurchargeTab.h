#pragma once

#include <QWidget>

class MemoryTable;
class QTableView;
class TableModel;

// The tab "外加設定" for card surcharge rates. This system charges none: the rate list is never
// opened, so its grid shows the titles and no rows.
class SurchargeTab : public QWidget {
    Q_OBJECT

public:
    explicit SurchargeTab(QWidget* parent = nullptr);

    MemoryTable* cds_PayFee_;
    QTableView* DBGrid2;
    TableModel* DBGrid2Model;
};
