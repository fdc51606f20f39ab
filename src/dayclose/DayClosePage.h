#pragma once

#include "dayclose/logic/DayClosePrint.h"
#include "dayclose/logic/DayCloseReport.h"

#include <QString>
#include <functional>
#include <optional>

class BillRecheck;
class DayCloseJournal;
class DayCloseTab;
class Dialogs;
class PaymentJournal;
class ProgramSettings;
struct SessionInfo;

// The day close tab's handlers: shows the day picked in the day box and writes the clerk's marks,
// counts and reasons as new journal rows. The cash figures stay hidden until the day's drawer is
// counted, so the count is blind. Nothing here posts or cancels anything.
class DayClosePage {
public:
    // journal: opens the payment journal (it may throw when the file cannot be opened).
    // settings: the printer or PDF folder; the export goes to the program folder.
    DayClosePage(DayCloseTab& tab, std::function<PaymentJournal&()> journal,
                 const SessionInfo& session, const BillRecheck& recheck, Dialogs& dialogs,
                 const ProgramSettings& settings);

    // Reads the day picked in the day box again and shows it.
    void refresh();
    void RecheckButtonClick();
    void MarkPostedButtonClick();
    void MarkNotPostedButtonClick();
    void CountDoneButtonClick();
    void CountNoteButtonClick();
    void DrawerReasonButtonClick();
    // Writes the day's rows to 日結-<day>.csv in the program folder; returns the file's path.
    QString ExportButtonClick();
    // Print the day close on A4 or thermal paper; return the PDF written when printing to files.
    QString PrintButtonClick();
    QString PrintThermalButtonClick();

    const DayCloseReport& report() const { return m_report; }

private:
    DayCloseJournal dayClose() const;
    void mark(bool posted);
    QString print(DayClosePrint::Paper paper) const;
    std::optional<OutcomeLine> chosenOutcome() const;
    void notice(const QString& text) const;
    void showChain();
    void showTotals();
    void showCancels();
    void showOutcomes();
    void showCount();
    void showDrawerKicks();

    DayCloseTab& m_tab;
    std::function<PaymentJournal&()> m_journal;
    const SessionInfo& m_session;
    const BillRecheck& m_recheck;
    Dialogs& m_dialogs;
    const ProgramSettings& m_settings;
    DayCloseReport m_report;
};
