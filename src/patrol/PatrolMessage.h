#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>

// What the patrol reader sends and what the counter answers, as plain bytes. A message is what
// arrives before the line has been quiet for a second.
namespace PatrolMessage {

inline constexpr QByteArrayView CaptureCommand{"0U"};
inline constexpr qsizetype RecordLength = 9;
// The answer to the first record after the capture command, and to every further one.
inline constexpr int FirstAnswer = 4;
inline constexpr int FurtherAnswer = 0;
// The dialogue state once the reader has reported the end: nothing more is answered.
inline constexpr int CaptureEnded = 99;

enum class Kind {
    End,     // the reader has sent every record and waits for the clock
    Idle,    // a single 0x00: nothing to read, nothing to answer
    Short,   // too short for a record
    Record,  // one record
    Oversize // longer than a record: answered, not read
};

Kind kindOf(QByteArrayView message);

// The time to set in the reader: minute, hour, day, month and year within the century, each one
// byte of two BCD digits.
QByteArray clockBytes(const QDateTime& now);

} // namespace PatrolMessage
