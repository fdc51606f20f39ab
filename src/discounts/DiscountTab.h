#pragma once

#include <QWidget>

class QCheckBox;

// The tab "折扣設定": the community's month-discount rules and its overdue-discount switch.
class DiscountTab : public QWidget {
    Q_OBJECT

public:
    explicit DiscountTab(QWidget* parent = nullptr);

    QCheckBox* CheckBox2; // "逾期折扣"
};
