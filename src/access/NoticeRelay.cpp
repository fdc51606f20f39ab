#include "access/NoticeRelay.h"

#include "access/ControllerLink.h"
#include "access/ControllerReply.h"
#include "access/NoticeCard.h"
#include "access/NoticeTable.h"
#include "access/RelayInterval.h"
#include "platform/ui/ErrorGuard.h"
#include "service/ServiceClient.h"
#include "service/SessionInfo.h"
#include "service/ShowNotice.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

NoticeRelay::NoticeRelay(Parts parts, ControllerLink& link, const ServiceClient& service,
                         const SessionInfo& session, Dialogs& dialogs)
    : m_parts(parts)
    , m_link(link)
    , m_service(service)
    , m_session(session)
    , m_dialogs(dialogs) {}

void NoticeRelay::Button7Click() {
    m_parts.Button7.setEnabled(false);
    const auto enableAgain = qScopeGuard([this] { m_parts.Button7.setEnabled(true); });
    checkAndSend();
}

void NoticeRelay::Timer1Timer() {
    // Between a sign-out and the next sign-in the community is nobody's: no notice is relayed
    // for it, and none of its messages pops up over the sign-in.
    if (!m_session.signedIn() || !m_parts.Button7.isEnabled())
        return;
    Button7Click();
}

void NoticeRelay::CheckBox1Click() {
    runTimerWhenDue();
}

void NoticeRelay::Edit17Change() {
    m_parts.Timer1.setInterval(RelayInterval(m_parts.Edit17.text()));
    runTimerWhenDue();
}

// A timer with period 0 would fire at every turn of the event loop; here 0 means never.
void NoticeRelay::runTimerWhenDue() {
    QTimer& timer = m_parts.Timer1;
    if (!m_parts.CheckBox1.isChecked() || timer.interval() <= 0)
        timer.stop();
    else if (!timer.isActive())
        timer.start();
}

void NoticeRelay::checkAndSend() {
    const QString caption = m_parts.window.windowTitle();
    const ServiceReply reply = m_service.ServiceGet(
        QStringLiteral("app_getNotify.php?communityid=") + m_session.CommunityId, kLineFeed);
    if (reply.refused()) {
        ShowNotice(m_dialogs, reply.message(), caption);
        return;
    }
    if (reply.count() == 1)
        return;
    NoticeTable& notices = m_parts.fd_Notify_;
    runNoticing(m_dialogs, caption, QStringLiteral("門禁作業："), [&] {
        // The list is drawn once, with every remark, when the run ends however it ends.
        notices.DisableControls();
        const auto showAll = qScopeGuard([&] {
            if (notices.Active())
                notices.First();
            notices.EnableControls();
        });
        notices.fillFrom(reply);
        notices.applyVoiceKinds();
        const int remarkField = notices.FieldIndex(NoticeTable::remark);
        for (notices.First(); !notices.Eof(); notices.Next()) {
            const QString remark = deliverCurrent();
            notices.Edit();
            notices.Fields(remarkField).SetValue(remark);
            notices.Post();
        }
    });
}

QString NoticeRelay::deliverCurrent() {
    const NoticeCard card = NoticeCard::ofCurrentRow(m_parts.fd_Notify_);
    if (!card.refusal.isEmpty())
        return card.refusal;
    const ControllerUser& user = card.user;
    const QString result =
        m_link.SendCardUser(user.userName, user.userPwd, user.voiceKind, user.cardNo, user.userId);
    // A refusal or a failed exchange is not reported: the notice stays pending at the service.
    if (result != ControllerReply::UserWritten)
        return result;
    return reportDelivered();
}

QString NoticeRelay::reportDelivered() {
    const QString noticeId = m_parts.fd_Notify_.FieldByName(NoticeTable::id).AsString();
    if (noticeId.isEmpty())
        return ControllerReply::UserWritten + QStringLiteral("通知沒有編號，未回報");
    const ServiceReply reply = m_service.ServicePost(
        QStringLiteral("app_setNotify.php"),
        {{QStringLiteral("communityid"), m_session.CommunityId}, {QStringLiteral("id"), noticeId}},
        kComma);
    return reply.refused() ? reply.message() : ControllerReply::UserWritten;
}
