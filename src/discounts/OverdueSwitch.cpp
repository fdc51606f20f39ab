/*
 * Stores the state of a check box in the service each time the click handler runs. The handler
 * reads the box and the session's community afresh, posts both and shows the service's message
 * when the reply is a refusal. Nothing is kept between clicks.
 */
#include "discounts/OverdueSwitch.h"

#include "platform/ui/ErrorGuard.h"
#include "service/FormFields.h"
#include "service/ServiceClient.h"
#include "service/ServiceReply.h"
#include "service/SessionInfo.h"
#include "service/ShowNotice.h"

#include <QCheckBox>
#include <exception>

// Keeps references only, so all five objects must outlive the switch.
OverdueSwitch::OverdueSwitch(const QCheckBox& CheckBox2, ServiceClient& service,
                             const SessionInfo& session, Dialogs& dialogs, const QWidget& window)
    : m_box(CheckBox2)
    , m_service(service)
    , m_session(session)
    , m_dialogs(dialogs)
    , m_window(window) {}

void OverdueSwitch::CheckBox2Click() {
    runNoticing(m_dialogs, m_window.windowTitle(), QStringLiteral("設逾期："), [this] {
        // Read at the moment of the click: a box just ticked posts "1", one just cleared "0".
        const FormFields fields{{QStringLiteral("communityid"), m_session.CommunityId},
                                {QStringLiteral("optType"), QStringLiteral("U")},
                                {QStringLiteral("overdueDisc"),
                                 m_box.isChecked() ? QStringLiteral("1") : QStringLiteral("0")}};
        const ServiceReply reply =
            m_service.ServicePost(QStringLiteral("pc_OverdueDisc.php"), fields, kComma);
        if (reply.refused())
            ShowNotice(m_dialogs, reply.message(), m_window.windowTitle());
    });
}
