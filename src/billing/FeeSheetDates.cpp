#include "billing/FeeSheetDates.h"

#include "billing/ManagementFeeSheet.h"
#include "controls/TQEdit.h"

#include <QCalendarWidget>
#include <QFrame>

namespace {

// The program's short date format, the one its data grids show.
const QString kShortDate = QStringLiteral("yyyy/MM/dd");

} // namespace

void FeeSheetDates::Button3Click() {
    m_sheet.MonthCalendar1->show();
}

void FeeSheetDates::MonthCalendar1Click(const QDate& picked) {
    m_sheet.MonthCalendar1->hide();
    m_sheet.Edit7->setText(m_sheet.Edit7->text() + picked.toString(kShortDate));
}

void FeeSheetDates::DateTimePicker1CloseUp() {
    m_sheet.Panel2->hide();
}
