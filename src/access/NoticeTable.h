#pragma once

#include "platform/dataset/MemoryTable.h"

class ServiceReply;

// The door notices of the last check, fd_Notify_: who gets which voice notice on the door
// controller, the service's key of each notice and the outcome of its delivery.
class NoticeTable : public MemoryTable {
    Q_OBJECT

public:
    static const QString UserId;
    static const QString CardNo;
    static const QString UserName;
    static const QString VoiceKind;
    static const QString UserPwd;
    static const QString id;
    static const QString Notify1;
    static const QString Notify2;
    static const QString Notify3;
    static const QString remark;

    // Name and password are stored whole, so that one longer than these is refused at delivery
    // instead of being cut into another name or password that the controller would accept.
    static constexpr int UserNameWidth = 31;
    static constexpr int UserPwdWidth = 8;

    explicit NoticeTable(QObject* parent = nullptr);

    // Replaces the rows with the notices of a reply whose field 1 is their JSON array; remarks
    // start empty. A reply of the status alone changes nothing. Throws std::runtime_error when
    // the text is no array of notices or a value does not fit its field; the rows read before
    // then stay.
    void fillFrom(const ServiceReply& reply);
    // The voice each card announces: registered mail before a parcel before unpaid fees; a
    // notice without any keeps the kind the service gave.
    void applyVoiceKinds();
};
