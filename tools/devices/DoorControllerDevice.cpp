/*
 * Decides what to answer to each request and keeps the user table, without touching a socket.
 * handle() goes through a fixed order of choices: a faulty frame, the script modes that skip the
 * command, the card rules, and last carryOut(), which may change the table. reply() builds the
 * answer frame and scripted() may cut it short. The result is a DeviceOutput for the caller to
 * send, while requests and faults are kept in lists for later inspection.
 */
#include "DoorControllerDevice.h"

#include "ControllerFrameCodec.h"
#include "HexText.h"

namespace devices {

namespace {

using Codec = ControllerFrameCodec;

} // namespace

DoorControllerDevice::DoorControllerDevice(ControllerScript script, Note note)
    : m_script(script)
    , m_note(note ? std::move(note) : [](const QString&) {}) {}

QByteArray DoorControllerDevice::reply(quint16 sequence, quint8 command, quint8 result,
                                       int userCount) {
    const bool count = command == Codec::CountUsersCommand;
    // The reply lengths are those of whole frames; without the minimum length, the data part
    // remains for Codec::frame() to wrap.
    QByteArray data((count ? CountUsersReplyLength : WriteUserReplyLength) - Codec::MinimumLength,
                    '\0');
    data[0] = char(command);
    // The count is told as four bytes that add up to it: 300 users become 255, 45, 0 and 0. A
    // count above LargestCount is capped, since the four bytes hold no more.
    int left = qBound(0, userCount, LargestCount);
    for (qsizetype i = 0; count && i < 4; ++i) {
        const int part = qMin(left, 255);
        data[CountOffset - Codec::HeaderLength + i] = char(part);
        left -= part;
    }
    return Codec::frame(sequence, result, data);
}

std::optional<DeviceOutput> DoorControllerDevice::handle(const ControllerRequest& request) {
    m_requests.append(request);
    // Checked before the script mode, so a faulty frame gets its error code, uncut, even from a
    // Silent or ShortReply device.
    if (request.fault != ControllerRequest::NoFault) {
        m_faults.append(request.faultText);
        // Only the header is shown: a user write carries the door password further on.
        const QByteArrayView header =
            QByteArrayView(request.frame).first(qMin(Codec::HeaderLength, request.frame.size()));
        m_note(QStringLiteral("bad frame (%1), header %2").arg(request.faultText, hexText(header)));
        return DeviceOutput{reply(request.sequence, request.command, request.fault), 0,
                            QStringLiteral("answered error code %1").arg(int(request.fault))};
    }
    switch (m_script.mode) {
    case ControllerScript::Mode::Silent:
        m_note(QStringLiteral("request %1 left unanswered").arg(request.sequence));
        return std::nullopt;
    case ControllerScript::Mode::Refuse:
        return scripted(reply(request.sequence, request.command, m_script.refuseCode),
                        QStringLiteral("refused request %1 with code %2")
                            .arg(request.sequence)
                            .arg(m_script.refuseCode));
    case ControllerScript::Mode::Garbage:
        return DeviceOutput{QByteArray(reply(request.sequence, request.command, 0).size(), '\0'), 0,
                            QStringLiteral("answered request %1 with zeros").arg(request.sequence)};
    case ControllerScript::Mode::Answer:
    case ControllerScript::Mode::ShortReply:
    case ControllerScript::Mode::Stall:
        // These three go on to carryOut(). ShortReply and Stall cut only the answer, so a user is
        // stored although the counter gets a broken reply.
        break;
    }
    if (const std::optional<DeviceOutput> singledOut = forCard(request))
        return singledOut;
    const quint8 result = carryOut(request);
    return scripted(
        reply(request.sequence, request.command, result, int(m_users.size())),
        QStringLiteral("answered request %1 with code %2").arg(request.sequence).arg(result));
}

// The rules apply to user writes in Answer mode only; an empty result sends the request down the
// normal path.
std::optional<DeviceOutput> DoorControllerDevice::forCard(const ControllerRequest& request) const {
    if (request.command != Codec::WriteUserCommand ||
        m_script.mode != ControllerScript::Mode::Answer)
        return std::nullopt;
    QString fault; // a broken user is answered as any other, below
    const std::optional<CardUser> user = CardUser::fromWriteData(request.data(), &fault);
    if (!user)
        return std::nullopt;
    // Tested before the refused cards, so a card in both lists is hung up on. Either way the user
    // is not stored.
    if (m_cardRules.hungUpOn.contains(user->cardNumber))
        return DeviceOutput{{},
                            0,
                            QStringLiteral("hung up on request %1 (card %2)")
                                .arg(request.sequence)
                                .arg(user->cardNumber),
                            true};
    if (m_cardRules.refused.contains(user->cardNumber))
        return DeviceOutput{reply(request.sequence, request.command, m_cardRules.refuseCode), 0,
                            QStringLiteral("refused request %1 (card %2) with code %3")
                                .arg(request.sequence)
                                .arg(user->cardNumber)
                                .arg(m_cardRules.refuseCode)};
    return std::nullopt;
}

// Returns the result code for the reply, 0 for success. User data is parsed before the table is
// touched, so a bad write changes nothing.
quint8 DoorControllerDevice::carryOut(const ControllerRequest& request) {
    if (request.command == Codec::CountUsersCommand) {
        m_note(QStringLiteral("count users: %1").arg(m_users.size()));
        return 0;
    }
    QString fault;
    const std::optional<CardUser> user = CardUser::fromWriteData(request.data(), &fault);
    if (!user) {
        m_faults.append(fault);
        m_note(QStringLiteral("bad user data: ") + fault);
        return ControllerRequest::BadUserData;
    }
    // The table is keyed by user id, so writing the same id again replaces the entry and leaves
    // the count unchanged.
    addUser(*user);
    // The password stays out of the record.
    m_note(QStringLiteral("write user %1: card %2, name \"%3\", voice %4")
               .arg(user->userId)
               .arg(user->cardNumber)
               .arg(user->name)
               .arg(user->voiceKind));
    return 0;
}

DeviceOutput DoorControllerDevice::scripted(QByteArray reply, const QString& description) const {
    const bool hangUp = m_script.mode == ControllerScript::Mode::ShortReply;
    if (!hangUp && m_script.mode != ControllerScript::Mode::Stall)
        return {std::move(reply), 0, description, false};
    // A length below 0 counts as 0, and one beyond the reply leaves it whole. The default of 10
    // keeps bytes 0 to 9, so the result code and the echoed command still arrive.
    reply.truncate(qBound(0, m_script.shortLength, int(reply.size())));
    return {std::move(reply), 0,
            description +
                QStringLiteral(", cut to %1 bytes and %2")
                    .arg(m_script.shortLength)
                    .arg(hangUp ? QStringLiteral("hung up") : QStringLiteral("kept open")),
            hangUp};
}

} // namespace devices
