#pragma once

#include "discounts/DiscountCalculator.h"
#include "discounts/DiscountRuleSync.h"
#include "discounts/OverdueSwitch.h"

#include <QObject>

class DiscountTab;

// The jobs of the tab "折扣設定" with its controls connected to them: the rule list kept with the
// service, the calculator and the overdue switch. Handlers run inside the error guard.
class DiscountSettings : public QObject {
    Q_OBJECT

public:
    DiscountSettings(DiscountTab& tab, DiscountRuleTable& ClientDataSet1, ServiceClient& service,
                     const SessionInfo& session, Dialogs& dialogs, const QWidget& window);

    void LoadDiscountRules();
    DiscountRuleSync& rules() { return m_sync; }
    DiscountCalculator& calculator() { return m_calculator; }
    OverdueSwitch& overdueSwitch() { return m_overdue; }

private:
    void guarded(const std::function<void()>& handler);
    void followCurrentRuleInGrid();
    void moveToGridRow(int row);

    DiscountTab& m_tab;
    DiscountRuleTable& m_rules;
    Dialogs& m_dialogs;
    DiscountRuleSync m_sync;
    DiscountCalculator m_calculator;
    OverdueSwitch m_overdue;
};
