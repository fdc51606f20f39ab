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
// clock bytes the counter sends back.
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
    const PatrolScript& script() const { return script_; }
    QList<DeviceOutput> receive(QByteArrayView bytes);
    // The answer did not come in time: go on with the next message.
    QList<DeviceOutput> answerMissing();
    bool awaitingAnswer() const { return state_ == State::AwaitingAnswer; }
    bool awaitingClock() const { return state_ == State::AwaitingClock; }

    int capturesStarted() const { return captures_; }
    const QByteArray& answers() const { return answers_; }
    const QList<QByteArray>& clockSettings() const { return clockSettings_; }
    const QStringList& faults() const { return faults_; }

private:
    enum class State { Idle, AwaitingAnswer, AwaitingClock };

    void startCapture(QList<DeviceOutput>& outputs);
    void sendNext(QList<DeviceOutput>& outputs);
    void takeAnswer(char answer, QList<DeviceOutput>& outputs);
    void takeClockByte(char byte);
    void fault(const QString& text);

    PatrolScript script_;
    Note note_;
    State state_ = State::Idle;
    qsizetype next_ = 0;
    bool answeredSinceCapture_ = false;
    bool heldZero_ = false; // a '0' that may begin the capture command
    QByteArray clockBytes_;
    int captures_ = 0;
    QByteArray answers_;
    QList<QByteArray> clockSettings_;
    QStringList faults_;
};

} // namespace devices
