#pragma once

#include <QString>
#include <functional>

class Clock;
class Dialogs;
class QWidget;

// Once a run, after the start-up: one notice telling the clerk how many payments, cancels and
// receipt numbers of the payment journal still wait to be checked with the service (lost
// replies, unposted card charges, requests a stopped program never completed). Nothing when none
// wait. It reads the journal only, and only when the journal is there: no request, no setting.
class OutcomesToCheckNotice {
public:
    // window: its caption titles the notice.
    OutcomesToCheckNotice(QString journalPath, const Clock& clock, Dialogs& dialogs,
                          const QWidget& window);

    // Brings the list of outcomes to check to front. With it set, the notice asks whether to go
    // there now; unset, it only tells.
    void setGoThere(std::function<void()> goThere);

    void showOnce();

private:
    QString m_journalPath;
    const Clock& m_clock;
    Dialogs& m_dialogs;
    const QWidget& m_window;
    std::function<void()> m_goThere;
    bool m_shown = false;
};
