/*
 * Turns received bytes into requests and requests into timed outputs, without sending anything
 * itself. m_reader splits the bytes, handle() sorts the results, and a frame that parses as a
 * request is stored and passed to answer(). Faults from the reader and the parser both end in
 * reject(), which records them and produces no output.
 */
#include "TerminalDevice.h"

#include "TerminalFrameCodec.h"
#include "TerminalReply.h"

namespace devices {

// Calling an empty std::function throws, so a missing note becomes a function that does nothing
// and later calls need no check.
TerminalDevice::TerminalDevice(TerminalScript script, Note note)
    : m_script(std::move(script))
    , m_note(note ? std::move(note) : [](const QString&) {}) {}

void TerminalDevice::setScript(TerminalScript script) {
    m_script = std::move(script);
}

QList<DeviceOutput> TerminalDevice::receive(QByteArrayView bytes, const QDateTime& now) {
    QList<DeviceOutput> outputs;
    for (const TerminalInput& input : m_reader.feed(bytes))
        handle(input, now, outputs);
    return outputs;
}

void TerminalDevice::lineQuiet() {
    // flushPartial() returns faults alone, so the kind is not checked.
    for (const TerminalInput& input : m_reader.flushPartial())
        reject(input.fault);
}

void TerminalDevice::handle(const TerminalInput& input, const QDateTime& now,
                            QList<DeviceOutput>& outputs) {
    switch (input.kind) {
    case TerminalInput::Kind::AckPair:
        ++m_ackPairs;
        m_note(QStringLiteral("received ACK ACK"));
        return;
    case TerminalInput::Kind::Fault:
        reject(input.fault);
        return;
    case TerminalInput::Kind::Frame:
        break;
    }
    const TerminalRequest request = TerminalRequest::parse(input.message);
    if (request.kind == TerminalRequest::Kind::Invalid) {
        reject(request.fault);
        return;
    }
    m_requests.append(request);
    answer(request, now, outputs);
}

void TerminalDevice::answer(const TerminalRequest& request, const QDateTime& now,
                            QList<DeviceOutput>& outputs) {
    QByteArray code;
    QByteArray message;
    if (request.kind == TerminalRequest::Kind::Sale) {
        // This call also raises m_salesAnswered, so it must come before saleMessage(), which takes
        // the count as approval number: the first sale gets 1.
        code = nextSaleCode();
        m_note(QStringLiteral("received sale: card kind %1, amount %2, sent at %3")
                   .arg(QString(QLatin1Char(request.cardKind)), QLatin1String(request.amountText),
                        QLatin1String(request.sentAt)));
        // The reply is stamped with the time it is due to go out, not the time the request came
        // in.
        message = TerminalReply::saleMessage(request, code, m_salesAnswered,
                                             now.addMSecs(m_script.replyDelayMs));
    } else {
        code = m_script.restartCode;
        m_note(QStringLiteral("received restart request"));
        message = TerminalReply::restartMessage(code, now.addMSecs(m_script.replyDelayMs));
    }
    if (m_script.sendAckPair)
        outputs.append({TerminalFrameCodec::ackPair(), 0, QStringLiteral("sent ACK ACK")});
    const QString description =
        QStringLiteral("sent reply frame, response code %1").arg(QLatin1String(code));
    outputs.append({TerminalFrameCodec::frame(message), m_script.replyDelayMs, description});
    // Both delays count from the same moment, so 1000 ms and 500 ms put the repeat at 1500 ms. It
    // is the same frame, time stamp included.
    if (m_script.repeatReplyAfterMs > 0)
        outputs.append({TerminalFrameCodec::frame(message),
                        m_script.replyDelayMs + m_script.repeatReplyAfterMs, description});
}

QByteArray TerminalDevice::nextSaleCode() {
    // The last code repeats once the list is used up: two codes give indexes 0, 1, 1 and so on. An
    // empty list gives -1, which selects Approved.
    const qsizetype index = qMin<qsizetype>(m_salesAnswered, m_script.saleCodes.size() - 1);
    ++m_salesAnswered;
    return index < 0 ? QByteArray(TerminalReply::Approved.toByteArray())
                     : m_script.saleCodes.at(index);
}

void TerminalDevice::reject(const QString& fault) {
    m_faults.append(fault);
    m_note(QStringLiteral("dropped: ") + fault);
}

} // namespace devices
