#pragma once

#include "DeviceOutput.h"
#include "PatrolScript.h"

#include <QList>
#include <QStringList>
#include <functional>

namespace devices {

// The patrol reader's behaviour over bytes. The capture command "0U" starts a dump: each message
// of the script goes out and waits for its one-byte answer (0x04 for the first answered record,
// 0x00 for every further one); then the end message goes out and the reader takes the five
// clock bytes the counter sends back. Once its clock is set the reader's memory is empty: the
// next capture hands over only the end message.
class PatrolReaderDevice {
public:
    using Note = std::function<void(const QString&)>;
    static constexpr QByteArrayView CaptureCommand = "0U";
    static constexpr char FirstAnswer = 0x04;
    static constexpr char FurtherAnswer = 0x00;

    explicit PatrolReaderDevice(PatrolScript script = {}, Note note = {});

    // Bytes 1 and 2 of the end message are 0xFF; byte 0 carries the number of records sent.
    static QByteArray endMessage(qsizetype recordCount);

    void setScript(PatrolScript script);
    const PatrolScript& script() const { return m_script; }
    QList<DeviceOutput> receive(QByteArrayView bytes);
    // The answer did not come in time: go on with the next message.
    QList<DeviceOutput> answerMissing();
    bool awaitingAnswer() const { return m_state == State::AwaitingAnswer; }
    bool awaitingClock() const { return m_state == State::AwaitingClock; }

    int capturesStarted() const { return m_captures; }
    const QByteArray& answers() const { return m_answers; }
    const QList<QByteArray>& clockSettings() const { return m_clockSettings; }
    const QStringList& faults() const { return m_faults; }

private:
    enum class State { Idle, AwaitingAnswer, AwaitingClock };

    void startCapture(QList<DeviceOutput>& outputs);
    void sendNext(QList<DeviceOutput>& outputs);
    void takeAnswer(char answer, QList<DeviceOutput>& outputs);
    void takeClockByte(char byte);
    void fault(const QString& text);

    PatrolScript m_script;
    Note m_note;
    State m_state = State::Idle;
    qsizetype m_next = 0;
    bool m_answeredSinceCapture = false;
    bool m_heldZero = false; // a '0' that may begin the capture command
    QByteArray m_clockBytes;
    int m_captures = 0;
    QByteArray m_answers;
    QList<QByteArray> m_clockSettings;
    QStringList m_faults;
};

} // namespace devices
