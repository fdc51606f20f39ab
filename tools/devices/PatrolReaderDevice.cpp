#include "PatrolReaderDevice.h"

#include "HexText.h"
#include "PatrolClock.h"

namespace devices {

PatrolReaderDevice::PatrolReaderDevice(PatrolScript script, Note note)
    : script_(std::move(script))
    , note_(note ? std::move(note) : [](const QString&) {}) {}

QByteArray PatrolReaderDevice::endMessage(qsizetype recordCount) {
    QByteArray end(3, char(0xFF));
    end[0] = char(recordCount & 0xFF);
    return end;
}

void PatrolReaderDevice::setScript(PatrolScript script) {
    script_ = std::move(script);
}

QList<DeviceOutput> PatrolReaderDevice::receive(QByteArrayView bytes) {
    QList<DeviceOutput> outputs;
    for (char byte : bytes) {
        if (state_ == State::AwaitingClock) {
            takeClockByte(byte);
            continue;
        }
        if (heldZero_) {
            heldZero_ = false;
            if (byte == CaptureCommand.at(1)) {
                startCapture(outputs);
                continue;
            }
            fault(QStringLiteral("unexpected byte 30"));
        }
        if (byte == CaptureCommand.at(0)) {
            heldZero_ = true;
        } else if (state_ == State::AwaitingAnswer) {
            takeAnswer(byte, outputs);
        } else {
            fault(QStringLiteral("unexpected byte ") + hexText(QByteArrayView(&byte, 1)));
        }
    }
    return outputs;
}

QList<DeviceOutput> PatrolReaderDevice::answerMissing() {
    QList<DeviceOutput> outputs;
    if (state_ != State::AwaitingAnswer)
        return outputs;
    note_(QStringLiteral("no answer to message %1, going on").arg(next_));
    sendNext(outputs);
    return outputs;
}

void PatrolReaderDevice::startCapture(QList<DeviceOutput>& outputs) {
    ++captures_;
    note_(QStringLiteral("received capture command 30 55"));
    next_ = 0;
    answeredSinceCapture_ = false;
    sendNext(outputs);
}

void PatrolReaderDevice::sendNext(QList<DeviceOutput>& outputs) {
    if (next_ < script_.messages.size()) {
        const QByteArray& message = script_.messages.at(next_++);
        outputs.append({message, script_.sendDelayMs,
                        QStringLiteral("sent message %1: %2").arg(next_).arg(hexText(message))});
        state_ = State::AwaitingAnswer;
    } else if (script_.sendEndMessage) {
        const QByteArray end = endMessage(script_.messages.size());
        outputs.append(
            {end, script_.sendDelayMs, QStringLiteral("sent end message: ") + hexText(end)});
        clockBytes_.clear();
        state_ = State::AwaitingClock;
    } else {
        note_(QStringLiteral("all messages sent; the end message is held back"));
        state_ = State::Idle;
    }
}

void PatrolReaderDevice::takeAnswer(char answer, QList<DeviceOutput>& outputs) {
    const char expected = answeredSinceCapture_ ? FurtherAnswer : FirstAnswer;
    answeredSinceCapture_ = true;
    answers_.append(answer);
    const QString answerText = hexText(QByteArrayView(&answer, 1));
    if (answer == expected) {
        note_(QStringLiteral("received answer ") + answerText);
    } else {
        fault(QStringLiteral("answer %1 to message %2, expected %3")
                  .arg(answerText)
                  .arg(next_)
                  .arg(hexText(QByteArrayView(&expected, 1))));
    }
    sendNext(outputs);
}

void PatrolReaderDevice::takeClockByte(char byte) {
    clockBytes_.append(byte);
    if (clockBytes_.size() < PatrolClock::Length)
        return;
    clockSettings_.append(clockBytes_);
    state_ = State::Idle;
    if (const std::optional<PatrolClock> clock = PatrolClock::fromBytes(clockBytes_)) {
        note_(QStringLiteral("clock set to %1 (%2)").arg(clock->text(), hexText(clockBytes_)));
    } else {
        fault(QStringLiteral("clock bytes %1 are not a BCD minute, hour, day, month and year")
                  .arg(hexText(clockBytes_)));
    }
}

void PatrolReaderDevice::fault(const QString& text) {
    faults_.append(text);
    note_(QStringLiteral("fault: ") + text);
}

} // namespace devices
