#include "TerminalInputReader.h"

#include "HexText.h"
#include "TerminalFrameCodec.h"

namespace devices {

namespace {

QString byteText(char byte) {
    return QStringLiteral("0x") + hexText(QByteArrayView(&byte, 1));
}

TerminalInput fault(QString text) {
    return {TerminalInput::Kind::Fault, {}, std::move(text)};
}

} // namespace

QList<TerminalInput> TerminalInputReader::feed(QByteArrayView bytes) {
    pending_.append(bytes);
    QList<TerminalInput> inputs;
    while (!pending_.isEmpty() && takeOne(inputs)) {
    }
    return inputs;
}

QList<TerminalInput> TerminalInputReader::flushPartial() {
    if (pending_.isEmpty())
        return {};
    const auto count = pending_.size();
    pending_.clear();
    return {
        fault(QStringLiteral("incomplete frame: %1 bytes, then the line went quiet").arg(count))};
}

bool TerminalInputReader::takeOne(QList<TerminalInput>& inputs) {
    using Codec = TerminalFrameCodec;
    const char first = pending_.front();
    if (first == Codec::Ack) {
        if (pending_.size() < 2)
            return false;
        if (pending_.at(1) == Codec::Ack) {
            inputs.append({TerminalInput::Kind::AckPair, {}, {}});
            pending_.remove(0, 2);
        } else {
            inputs.append(fault(QStringLiteral("a single ACK byte instead of two")));
            pending_.remove(0, 1);
        }
        return true;
    }
    if (first != Codec::Stx) {
        const qsizetype end = nextStart(1);
        inputs.append(
            fault(QStringLiteral("%1 bytes without STX: %2")
                      .arg(end)
                      .arg(hexText(QByteArrayView(pending_).first(qMin<qsizetype>(end, 16))))));
        pending_.remove(0, end);
        return true;
    }
    if (pending_.size() < Codec::FrameLength)
        return false;
    const QByteArrayView message = QByteArrayView(pending_).sliced(1, Codec::MessageLength);
    if (pending_.at(Codec::EtxOffset) != Codec::Etx) {
        inputs.append(fault(QStringLiteral("no ETX after the 400 message bytes (found %1)")
                                .arg(byteText(pending_.at(Codec::EtxOffset)))));
        pending_.remove(0, nextStart(1));
        return true;
    }
    const char expected = Codec::checkByte(message);
    if (pending_.at(Codec::CheckByteOffset) != expected) {
        inputs.append(
            fault(QStringLiteral("check byte %1, expected %2")
                      .arg(byteText(pending_.at(Codec::CheckByteOffset)), byteText(expected))));
    } else {
        inputs.append({TerminalInput::Kind::Frame, message.toByteArray(), {}});
    }
    pending_.remove(0, Codec::FrameLength);
    return true;
}

qsizetype TerminalInputReader::nextStart(qsizetype from) const {
    for (qsizetype i = from; i < pending_.size(); ++i) {
        const char byte = pending_.at(i);
        if (byte == TerminalFrameCodec::Stx || byte == TerminalFrameCodec::Ack)
            return i;
    }
    return pending_.size();
}

} // namespace devices
