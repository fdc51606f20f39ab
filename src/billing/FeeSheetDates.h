#pragma once

#include <QDate>

class ManagementFeeSheet;

// The dates on the management-fee sheet: the calendar that adds a date to the remark, so the
// office can match a cheque or transfer with the committee's account, and the pay-date panel.
class FeeSheetDates {
public:
    explicit FeeSheetDates(ManagementFeeSheet& sheet)
        : m_sheet(sheet) {}

    void Button3Click();
    void MonthCalendar1Click(const QDate& picked);
    void DateTimePicker1CloseUp();

private:
    ManagementFeeSheet& m_sheet;
};
