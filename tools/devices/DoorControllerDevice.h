#pragma once

#include "CardUser.h"
#include "ControllerCardRules.h"
#include "ControllerRequest.h"
#include "ControllerScript.h"
#include "DeviceOutput.h"

#include <QList>
#include <QMap>
#include <QStringList>
#include <functional>

namespace devices {

// The door controller's behaviour over frames: it keeps a table of card users, writes users
// (command 07, 22-byte reply) and counts them (command 04, 30-byte reply). A broken frame is
// answered with the error code that names its fault.
//
// Replies have the request's layout, with the result code at byte 8 and the command echoed at
// byte 9. The counter adds up bytes 20-23 of the count reply, so the count is spread over those
// four bytes (each at most 255; 1020 users at most can be told).
class DoorControllerDevice {
public:
    using Note = std::function<void(const QString&)>;
    static constexpr qsizetype WriteUserReplyLength = 22;
    static constexpr qsizetype CountUsersReplyLength = 30;
    static constexpr qsizetype CountOffset = 20;
    static constexpr int LargestCount = 4 * 255;

    explicit DoorControllerDevice(ControllerScript script = {}, Note note = {});

    static QByteArray reply(quint16 sequence, quint8 command, quint8 result, int userCount = 0);

    void setScript(ControllerScript script) { m_script = script; }
    void setCardRules(ControllerCardRules rules) { m_cardRules = std::move(rules); }
    // Empty when the request gets no answer.
    std::optional<DeviceOutput> handle(const ControllerRequest& request);

    void addUser(const CardUser& user) { m_users.insert(user.userId, user); }
    const QMap<quint32, CardUser>& users() const { return m_users; }
    const QList<ControllerRequest>& requests() const { return m_requests; }
    const QStringList& faults() const { return m_faults; }

private:
    // The answer to a write of a card the rules single out.
    std::optional<DeviceOutput> forCard(const ControllerRequest& request) const;
    quint8 carryOut(const ControllerRequest& request);
    DeviceOutput scripted(QByteArray reply, const QString& description) const;

    ControllerScript m_script;
    ControllerCardRules m_cardRules;
    Note m_note;
    QMap<quint32, CardUser> m_users;
    QList<ControllerRequest> m_requests;
    QStringList m_faults;
};

} // namespace devices
