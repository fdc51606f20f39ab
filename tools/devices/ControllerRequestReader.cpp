/*
 * Turns a byte stream that may arrive in arbitrary pieces into whole requests. feed() collects the
 * bytes in m_pending and runs takeOne() until too little is left; the rest waits for the next
 * call. takeOne() judges the header, check() the finished frame. A faulty request is not dropped
 * but handed on with its fault set, so that it can still be answered.
 */
#include "ControllerRequestReader.h"

#include "ControllerFrameCodec.h"
#include "HexText.h"

namespace devices {

namespace {

using Codec = ControllerFrameCodec;

// Zero stands for a command that is not known; check() tests for it before it compares lengths.
qsizetype lengthOfCommand(quint8 command) {
    switch (command) {
    case Codec::WriteUserCommand:
        return Codec::WriteUserLength;
    case Codec::CountUsersCommand:
        return Codec::CountUsersLength;
    default:
        return 0;
    }
}

// The checksum covers everything before the last two bytes, which are the checksum itself and the
// trailer. Only the first failed test is recorded, so a frame with a wrong trailer is not also
// reported for its checksum.
void check(ControllerRequest& request) {
    const QByteArray& frame = request.frame;
    const qsizetype checksumOffset = frame.size() - 2;
    const char checksum = Codec::checksum(QByteArrayView(frame).first(checksumOffset));
    if (frame.back() != Codec::Trailer) {
        request.fault = ControllerRequest::BadTrailer;
        request.faultText = QStringLiteral("trailer %1 instead of 04").arg(hexText(frame.last(1)));
    } else if (frame.at(checksumOffset) != checksum) {
        request.fault = ControllerRequest::BadChecksum;
        request.faultText = QStringLiteral("checksum %1, expected %2")
                                .arg(hexText(frame.sliced(checksumOffset, 1)),
                                     hexText(QByteArrayView(&checksum, 1)));
    } else if (lengthOfCommand(request.command) == 0) {
        request.fault = ControllerRequest::UnknownCommand;
        request.faultText =
            QStringLiteral("unknown command %1").arg(hexText(frame.sliced(Codec::CodeOffset, 1)));
    } else if (lengthOfCommand(request.command) != frame.size()) {
        request.fault = ControllerRequest::BadLength;
        request.faultText = QStringLiteral("command %1 in a frame of %2 bytes instead of %3")
                                .arg(hexText(frame.sliced(Codec::CodeOffset, 1)))
                                .arg(frame.size())
                                .arg(lengthOfCommand(request.command));
    }
}

} // namespace

QList<ControllerRequest> ControllerRequestReader::feed(QByteArrayView bytes) {
    m_pending.append(bytes);
    QList<ControllerRequest> requests;
    // takeOne() reads the header fields by offset, so a whole header must be there first. With 15
    // bytes pending and a length field of 11, one frame goes out and 4 bytes stay.
    while (m_pending.size() >= Codec::HeaderLength && takeOne(requests)) {
    }
    return requests;
}

bool ControllerRequestReader::takeOne(QList<ControllerRequest>& requests) {
    ControllerRequest request;
    // Read before the lead is checked, so that even a rejected frame carries the number and
    // command for its error reply.
    request.sequence = quint16(Codec::readNumber(m_pending, Codec::SequenceOffset, 2));
    request.command = quint8(m_pending.at(Codec::CodeOffset));
    const quint32 length = Codec::readNumber(m_pending, Codec::LengthOffset, 4);
    if (m_pending.at(0) != Codec::Lead || m_pending.at(1) != Codec::Kind) {
        request.fault = ControllerRequest::BadLead;
        request.faultText =
            QStringLiteral("frame starts %1 instead of 07 03").arg(hexText(m_pending.first(2)));
    } else if (length < Codec::MinimumLength || length > LongestFrame) {
        request.fault = ControllerRequest::BadLength;
        request.faultText = QStringLiteral("length field %1").arg(length);
    }
    if (request.fault != ControllerRequest::NoFault) {
        // Where the next frame would start is unknown now, so nothing is kept and the loop in
        // feed() ends.
        request.frame = m_pending;
        m_pending.clear();
        requests.append(request);
        return false;
    }
    if (m_pending.size() < qsizetype(length))
        return false;
    request.frame = m_pending.first(length);
    m_pending.remove(0, length);
    check(request);
    requests.append(request);
    return true;
}

} // namespace devices
