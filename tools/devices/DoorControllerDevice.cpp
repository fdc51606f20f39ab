#include "DoorControllerDevice.h"

#include "ControllerFrameCodec.h"
#include "HexText.h"

namespace devices {

namespace {

using Codec = ControllerFrameCodec;

} // namespace

DoorControllerDevice::DoorControllerDevice(ControllerScript script, Note note)
    : script_(script)
    , note_(note ? std::move(note) : [](const QString&) {}) {}

QByteArray DoorControllerDevice::reply(quint16 sequence, quint8 command, quint8 result,
                                       int userCount) {
    const bool count = command == Codec::CountUsersCommand;
    QByteArray data((count ? CountUsersReplyLength : WriteUserReplyLength) - Codec::MinimumLength,
                    '\0');
    data[0] = char(command);
    int left = qBound(0, userCount, LargestCount);
    for (qsizetype i = 0; count && i < 4; ++i) {
        const int part = qMin(left, 255);
        data[CountOffset - Codec::HeaderLength + i] = char(part);
        left -= part;
    }
    return Codec::frame(sequence, result, data);
}

std::optional<DeviceOutput> DoorControllerDevice::handle(const ControllerRequest& request) {
    requests_.append(request);
    if (request.fault != ControllerRequest::NoFault) {
        faults_.append(request.faultText);
        // Only the header is shown: a user write carries the door password further on.
        const QByteArrayView header =
            QByteArrayView(request.frame).first(qMin(Codec::HeaderLength, request.frame.size()));
        note_(QStringLiteral("bad frame (%1), header %2").arg(request.faultText, hexText(header)));
        return DeviceOutput{reply(request.sequence, request.command, request.fault), 0,
                            QStringLiteral("answered error code %1").arg(int(request.fault))};
    }
    switch (script_.mode) {
    case ControllerScript::Mode::Silent:
        note_(QStringLiteral("request %1 left unanswered").arg(request.sequence));
        return std::nullopt;
    case ControllerScript::Mode::Refuse:
        return scripted(reply(request.sequence, request.command, script_.refuseCode),
                        QStringLiteral("refused request %1 with code %2")
                            .arg(request.sequence)
                            .arg(script_.refuseCode));
    case ControllerScript::Mode::Answer:
    case ControllerScript::Mode::ShortReply:
        break;
    }
    const quint8 result = carryOut(request);
    return scripted(
        reply(request.sequence, request.command, result, int(users_.size())),
        QStringLiteral("answered request %1 with code %2").arg(request.sequence).arg(result));
}

quint8 DoorControllerDevice::carryOut(const ControllerRequest& request) {
    if (request.command == Codec::CountUsersCommand) {
        note_(QStringLiteral("count users: %1").arg(users_.size()));
        return 0;
    }
    QString fault;
    const std::optional<CardUser> user = CardUser::fromWriteData(request.data(), &fault);
    if (!user) {
        faults_.append(fault);
        note_(QStringLiteral("bad user data: ") + fault);
        return ControllerRequest::BadUserData;
    }
    addUser(*user);
    // The password stays out of the record.
    note_(QStringLiteral("write user %1: card %2, name \"%3\", voice %4")
              .arg(user->userId)
              .arg(user->cardNumber)
              .arg(user->name)
              .arg(user->voiceKind));
    return 0;
}

DeviceOutput DoorControllerDevice::scripted(QByteArray reply, const QString& description) const {
    if (script_.mode != ControllerScript::Mode::ShortReply)
        return {std::move(reply), 0, description, false};
    reply.truncate(qBound(0, script_.shortLength, int(reply.size())));
    return {std::move(reply), 0,
            description + QStringLiteral(", cut to %1 bytes and hung up").arg(script_.shortLength),
            true};
}

} // namespace devices
