/*
 * Cuts a byte stream into frames, ACK pairs and faults, however the bytes were split on arrival.
 * feed() adds to m_pending and calls takeOne() until the buffer is empty or its start needs more
 * bytes. What remains waits for the next feed(), or for flushPartial() to report and drop it.
 */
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
    m_pending.append(bytes);
    QList<TerminalInput> inputs;
    // Each true result has removed at least one byte, so the loop ends.
    while (!m_pending.isEmpty() && takeOne(inputs)) {
    }
    return inputs;
}

QList<TerminalInput> TerminalInputReader::flushPartial() {
    if (m_pending.isEmpty())
        return {};
    const auto count = m_pending.size();
    m_pending.clear();
    return {
        fault(QStringLiteral("incomplete frame: %1 bytes, then the line went quiet").arg(count))};
}

bool TerminalInputReader::takeOne(QList<TerminalInput>& inputs) {
    using Codec = TerminalFrameCodec;
    const char first = m_pending.front();
    if (first == Codec::Ack) {
        // This may be the first half of a pair, so it stays in the buffer until another byte or
        // flushPartial() settles it.
        if (m_pending.size() < 2)
            return false;
        if (m_pending.at(1) == Codec::Ack) {
            inputs.append({TerminalInput::Kind::AckPair, {}, {}});
            m_pending.remove(0, 2);
        } else {
            inputs.append(fault(QStringLiteral("a single ACK byte instead of two")));
            // Just the ACK goes, as the byte after it may start a frame.
            m_pending.remove(0, 1);
        }
        return true;
    }
    if (first != Codec::Stx) {
        // The search starts at 1 because the first byte is already known to be wrong: 41 42 02
        // gives 2 and leaves the STX in front. The fault text shows at most 16 bytes.
        const qsizetype end = nextStart(1);
        inputs.append(
            fault(QStringLiteral("%1 bytes without STX: %2")
                      .arg(end)
                      .arg(hexText(QByteArrayView(m_pending).first(qMin<qsizetype>(end, 16))))));
        m_pending.remove(0, end);
        return true;
    }
    if (m_pending.size() < Codec::FrameLength)
        return false;
    const QByteArrayView message = QByteArrayView(m_pending).sliced(1, Codec::MessageLength);
    if (m_pending.at(Codec::EtxOffset) != Codec::Etx) {
        inputs.append(fault(QStringLiteral("no ETX after the 400 message bytes (found %1)")
                                .arg(byteText(m_pending.at(Codec::EtxOffset)))));
        // Without ETX the frame's length cannot be relied on, so only the bytes up to the next
        // possible start are dropped; a real frame may begin among them.
        m_pending.remove(0, nextStart(1));
        return true;
    }
    const char expected = Codec::checkByte(message);
    if (m_pending.at(Codec::CheckByteOffset) != expected) {
        inputs.append(
            fault(QStringLiteral("check byte %1, expected %2")
                      .arg(byteText(m_pending.at(Codec::CheckByteOffset)), byteText(expected))));
    } else {
        // message is a view into m_pending, so it is copied before the remove() below.
        inputs.append({TerminalInput::Kind::Frame, message.toByteArray(), {}});
    }
    m_pending.remove(0, Codec::FrameLength);
    return true;
}

// Gives the buffer's size when no start byte is found, so the caller drops everything.
qsizetype TerminalInputReader::nextStart(qsizetype from) const {
    for (qsizetype i = from; i < m_pending.size(); ++i) {
        const char byte = m_pending.at(i);
        if (byte == TerminalFrameCodec::Stx || byte == TerminalFrameCodec::Ack)
            return i;
    }
    return m_pending.size();
}

} // namespace devices
