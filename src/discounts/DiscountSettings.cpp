#include "discounts/DiscountSettings.h"

#include "controls/CSDBNavBar.h"
#include "controls/GridDeleteKey.h"
#include "controls/TQEdit.h"
#include "discounts/DiscountRuleTable.h"
#include "discounts/DiscountTab.h"
#include "platform/dataset/TableModel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>

DiscountSettings::DiscountSettings(DiscountTab& tab, DiscountRuleTable& ClientDataSet1,
                                   ServiceClient& service, const SessionInfo& session,
                                   Dialogs& dialogs, const QWidget& window)
    : m_tab(tab)
    , m_rules(ClientDataSet1)
    , m_dialogs(dialogs)
    , m_sync(ClientDataSet1, service, session, dialogs, window)
    , m_calculator(*tab.QEdit1, *tab.QEdit2, *tab.QEdit3, ClientDataSet1)
    , m_overdue(*tab.CheckBox2, service, session, dialogs, window) {
    tab.bindRules(ClientDataSet1);
    new GridDeleteKey(*tab.DBGrid1, ClientDataSet1, dialogs, window); // the grid owns it
    const auto calculate = [this] { guarded([this] { m_calculator.QEdit1Change(); }); };
    connect(tab.QEdit1, &QLineEdit::textChanged, this, calculate);
    connect(tab.QEdit2, &QLineEdit::textChanged, this, calculate);
    connect(tab.Button4, &QPushButton::clicked, this,
            [this] { guarded([this] { m_calculator.Button4Click(); }); });
    // toggled, not clicked: a sign-in that changes the state stores it too, the same state does
    // not.
    connect(tab.CheckBox2, &QCheckBox::toggled, this, [this] { m_overdue.CheckBox2Click(); });
    connect(tab.CSDBNavBar1, &TCSDBNavBar::actionFailed, this,
            [this](const QString& message) { m_dialogs.generalError(message); });
    connect(tab.DBGrid1Model, &TableModel::valueRefused, this,
            [this](const QString& message) { m_dialogs.generalError(message); });
    // Leaving an edited row in the grid stores it; a rule made current elsewhere shows selected.
    connect(tab.DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { moveToGridRow(current.row()); });
    connect(&ClientDataSet1, &MemoryTable::recordMoved, this,
            &DiscountSettings::followCurrentRuleInGrid);
    connect(&ClientDataSet1, &MemoryTable::dataSetChanged, this,
            &DiscountSettings::followCurrentRuleInGrid);
}

void DiscountSettings::LoadDiscountRules() {
    m_sync.LoadDiscountRules();
}

void DiscountSettings::guarded(const std::function<void()>& handler) {
    runGuarded(m_dialogs, handler);
}

void DiscountSettings::moveToGridRow(int row) {
    if (row < 0 || !m_rules.Active() || row + 1 == m_rules.RecNo())
        return;
    guarded([this, row] { m_rules.SetRecNo(row + 1); });
}

void DiscountSettings::followCurrentRuleInGrid() {
    const int row = int(m_rules.RecNo()) - 1;
    QTableView& grid = *m_tab.DBGrid1;
    if (row < 0 || grid.currentIndex().row() == row)
        return;
    grid.setCurrentIndex(grid.model()->index(row, 0));
}
