#include "TerminalDevice.h"

#include "TerminalFrameCodec.h"
#include "TerminalReply.h"

namespace devices {

TerminalDevice::TerminalDevice(TerminalScript script, Note note)
    : script_(std::move(script))
    , note_(note ? std::move(note) : [](const QString&) {}) {}

void TerminalDevice::setScript(TerminalScript script) {
    script_ = std::move(script);
}

QList<DeviceOutput> TerminalDevice::receive(QByteArrayView bytes, const QDateTime& now) {
    QList<DeviceOutput> outputs;
    for (const TerminalInput& input : reader_.feed(bytes))
        handle(input, now, outputs);
    return outputs;
}

void TerminalDevice::lineQuiet() {
    for (const TerminalInput& input : reader_.flushPartial())
        reject(input.fault);
}

void TerminalDevice::handle(const TerminalInput& input, const QDateTime& now,
                            QList<DeviceOutput>& outputs) {
    switch (input.kind) {
    case TerminalInput::Kind::AckPair:
        ++ackPairs_;
        note_(QStringLiteral("received ACK ACK"));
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
    requests_.append(request);
    answer(request, now, outputs);
}

void TerminalDevice::answer(const TerminalRequest& request, const QDateTime& now,
                            QList<DeviceOutput>& outputs) {
    QByteArray code;
    QByteArray message;
    if (request.kind == TerminalRequest::Kind::Sale) {
        code = nextSaleCode();
        note_(QStringLiteral("received sale: card kind %1, amount %2, sent at %3")
                  .arg(QString(QLatin1Char(request.cardKind)), QLatin1String(request.amountText),
                       QLatin1String(request.sentAt)));
        message = TerminalReply::saleMessage(request, code, salesAnswered_,
                                             now.addMSecs(script_.replyDelayMs));
    } else {
        code = script_.restartCode;
        note_(QStringLiteral("received restart request"));
        message = TerminalReply::restartMessage(code, now.addMSecs(script_.replyDelayMs));
    }
    if (script_.sendAckPair)
        outputs.append({TerminalFrameCodec::ackPair(), 0, QStringLiteral("sent ACK ACK")});
    const QString description =
        QStringLiteral("sent reply frame, response code %1").arg(QLatin1String(code));
    outputs.append({TerminalFrameCodec::frame(message), script_.replyDelayMs, description});
    if (script_.repeatReplyAfterMs > 0)
        outputs.append({TerminalFrameCodec::frame(message),
                        script_.replyDelayMs + script_.repeatReplyAfterMs, description});
}

QByteArray TerminalDevice::nextSaleCode() {
    const qsizetype index = qMin<qsizetype>(salesAnswered_, script_.saleCodes.size() - 1);
    ++salesAnswered_;
    return index < 0 ? QByteArray(TerminalReply::Approved.toByteArray())
                     : script_.saleCodes.at(index);
}

void TerminalDevice::reject(const QString& fault) {
    faults_.append(fault);
    note_(QStringLiteral("dropped: ") + fault);
}

} // namespace devices
