#pragma once

#include <QWidget>

class MemoryTable;
class PickListDelegate;
class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;
class TableModel;
class TCSDBNavBar;
class TQEdit;

// The tab "折扣設定": the community's month-discount rules in a grid with their navigator, the
// calculator that turns months free into a factor, and the overdue-discount switch.
class DiscountTab : public QWidget {
    Q_OBJECT

public:
    explicit DiscountTab(QWidget* parent = nullptr);

    // Shows the rule list in the grid and hands it to the navigator.
    void bindRules(MemoryTable& ClientDataSet1);

    QCheckBox* CheckBox2; // "逾期折扣"
    QPushButton* Button4; // "執行修改"
    TQEdit* QEdit1;       // months paid
    TQEdit* QEdit2;       // months free
    TQEdit* QEdit3;       // the factor, read-only
    TCSDBNavBar* CSDBNavBar1;
    QTableView* DBGrid1;
    PickListDelegate* DBGrid1PickLists;
    TableModel* DBGrid1Model = nullptr;

private:
    QWidget* buildTopPanel();
};
