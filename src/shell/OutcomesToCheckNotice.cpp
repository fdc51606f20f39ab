#include "shell/OutcomesToCheckNotice.h"

#include "payment/PaymentJournal.h"
#include "platform/ui/Dialogs.h"

#include <QFileInfo>
#include <QWidget>

OutcomesToCheckNotice::OutcomesToCheckNotice(QString journalPath, const Clock& clock,
                                             Dialogs& dialogs, const QWidget& window)
    : m_journalPath(std::move(journalPath))
    , m_clock(clock)
    , m_dialogs(dialogs)
    , m_window(window) {}

void OutcomesToCheckNotice::setGoThere(std::function<void()> goThere) {
    m_goThere = std::move(goThere);
}

void OutcomesToCheckNotice::showOnce() {
    if (m_shown)
        return;
    m_shown = true;
    // No journal yet: nothing was ever sent from this folder. Opening it would make one.
    if (!QFileInfo::exists(m_journalPath))
        return;
    qsizetype waiting = 0;
    try {
        waiting = PaymentJournal(m_journalPath, m_clock).outcomesToCheck().size();
    } catch (const std::exception& error) {
        // A journal that cannot be read may hide outcomes to check: that must not go unsaid.
        m_dialogs.notice(m_window.windowTitle(),
                         QStringLiteral("無法讀取付款紀錄，待確認的交易無法列出：") +
                             QString::fromUtf8(error.what()));
        return;
    }
    if (waiting == 0)
        return;
    const QString told = QStringLiteral("有 %1 筆交易的結果待確認（繳費、交易取消或收據編號），"
                                        "請先向系統查詢確認，確認前不可重新收款。")
                             .arg(waiting);
    if (!m_goThere) {
        m_dialogs.notice(m_window.windowTitle(), told);
        return;
    }
    if (m_dialogs.askYesNo(m_window.windowTitle(),
                           told + QStringLiteral("\n要現在前往「日結」嗎？")))
        m_goThere();
}
