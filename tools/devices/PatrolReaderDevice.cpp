/*
 * Plays the patrol reader's side of a transfer as a state machine fed byte by byte. A capture
 * command starts it at the first message; each message then waits for an answer, and takeAnswer()
 * or answerMissing() moves on through sendNext(). After the last message comes the end message, if
 * the script sends one, and then the clock bytes, which make the device idle again. Nothing is
 * sent here: the outputs are returned for the caller to deliver.
 */
#include "PatrolReaderDevice.h"

#include "HexText.h"
#include "PatrolClock.h"

namespace devices {

PatrolReaderDevice::PatrolReaderDevice(PatrolScript script, Note note)
    : m_script(std::move(script))
    , m_note(note ? std::move(note) : [](const QString&) {}) {}

QByteArray PatrolReaderDevice::endMessage(qsizetype recordCount) {
    QByteArray end(3, char(0xFF));
    // Only the low byte of the count fits: 3 records give 03 FF FF, 258 give 02 FF FF.
    end[0] = char(recordCount & 0xFF);
    return end;
}

void PatrolReaderDevice::setScript(PatrolScript script) {
    m_script = std::move(script);
}

QList<DeviceOutput> PatrolReaderDevice::receive(QByteArrayView bytes) {
    QList<DeviceOutput> outputs;
    for (char byte : bytes) {
        // Comes first because a clock byte can look like a command: minute 30 is the byte 30,
        // which would otherwise be held as the start of a capture command.
        if (m_state == State::AwaitingClock) {
            takeClockByte(byte);
            continue;
        }
        // The flag outlives the call, so a command split between two reads is still recognised. A
        // byte other than 55 makes the held 30 a fault and is then judged itself: 30 30 55 gives
        // one fault and a capture.
        if (m_heldZero) {
            m_heldZero = false;
            if (byte == CaptureCommand.at(1)) {
                startCapture(outputs);
                continue;
            }
            fault(QStringLiteral("unexpected byte 30"));
        }
        if (byte == CaptureCommand.at(0)) {
            m_heldZero = true;
        } else if (m_state == State::AwaitingAnswer) {
            takeAnswer(byte, outputs);
        } else {
            fault(QStringLiteral("unexpected byte ") + hexText(QByteArrayView(&byte, 1)));
        }
    }
    return outputs;
}

QList<DeviceOutput> PatrolReaderDevice::answerMissing() {
    QList<DeviceOutput> outputs;
    if (m_state != State::AwaitingAnswer)
        return outputs;
    // m_next was raised when the message went out, so it is that message's number counted from 1.
    m_note(QStringLiteral("no answer to message %1, going on").arg(m_next));
    sendNext(outputs);
    return outputs;
}

void PatrolReaderDevice::startCapture(QList<DeviceOutput>& outputs) {
    ++m_captures;
    m_note(QStringLiteral("received capture command 30 55"));
    // A command that comes while an answer is awaited restarts the transfer at the first message.
    m_next = 0;
    m_answeredSinceCapture = false;
    sendNext(outputs);
}

void PatrolReaderDevice::sendNext(QList<DeviceOutput>& outputs) {
    if (m_next < m_script.messages.size()) {
        const QByteArray& message = m_script.messages.at(m_next++);
        outputs.append({message, m_script.sendDelayMs,
                        QStringLiteral("sent message %1: %2").arg(m_next).arg(hexText(message))});
        m_state = State::AwaitingAnswer;
    } else if (m_script.sendEndMessage) {
        const QByteArray end = endMessage(m_script.messages.size());
        outputs.append(
            {end, m_script.sendDelayMs, QStringLiteral("sent end message: ") + hexText(end)});
        m_clockBytes.clear();
        m_state = State::AwaitingClock;
    } else {
        m_note(QStringLiteral("all messages sent; the end message is held back"));
        m_state = State::Idle;
    }
}

void PatrolReaderDevice::takeAnswer(char answer, QList<DeviceOutput>& outputs) {
    // Only an answer that arrives counts as the first; after a missing one, FirstAnswer is still
    // expected for the next message.
    const char expected = m_answeredSinceCapture ? FurtherAnswer : FirstAnswer;
    m_answeredSinceCapture = true;
    m_answers.append(answer);
    const QString answerText = hexText(QByteArrayView(&answer, 1));
    if (answer == expected) {
        m_note(QStringLiteral("received answer ") + answerText);
    } else {
        fault(QStringLiteral("answer %1 to message %2, expected %3")
                  .arg(answerText)
                  .arg(m_next)
                  .arg(hexText(QByteArrayView(&expected, 1))));
    }
    sendNext(outputs);
}

void PatrolReaderDevice::takeClockByte(char byte) {
    m_clockBytes.append(byte);
    if (m_clockBytes.size() < PatrolClock::Length)
        return;
    m_clockSettings.append(m_clockBytes);
    m_state = State::Idle;
    // Only a valid clock empties the memory; after bad bytes a new capture sends the same messages
    // again.
    if (const std::optional<PatrolClock> clock = PatrolClock::fromBytes(m_clockBytes)) {
        m_note(QStringLiteral("clock set to %1 (%2)").arg(clock->text(), hexText(m_clockBytes)));
        // The counter has every record once it sets the clock: they are handed over only once.
        m_note(
            QStringLiteral("%1 records handed over; memory emptied").arg(m_script.messages.size()));
        m_script.messages.clear();
    } else {
        fault(QStringLiteral("clock bytes %1 are not a BCD minute, hour, day, month and year")
                  .arg(hexText(m_clockBytes)));
    }
}

void PatrolReaderDevice::fault(const QString& text) {
    m_faults.append(text);
    m_note(QStringLiteral("fault: ") + text);
}

} // namespace devices
