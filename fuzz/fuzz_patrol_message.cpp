// What the patrol reader sends within one quiet time, read as the capture reads it: the kind of
// message, and a record's time and tag as the log and the upload list take them.
#include "FuzzInput.h"
#include "patrol/PatrolMessage.h"
#include "patrol/PatrolPlaces.h"
#include "patrol/PatrolRecord.h"
#include "platform/sys/HexDump.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray message = fuzzBytes(data, size);
    (void)HexDump(message);
    if (PatrolMessage::kindOf(message) != PatrolMessage::Kind::Record)
        return 0;
    FUZZ_CHECK(message.size() == PatrolMessage::RecordLength);
    // Days either side of New Year and of a leap day, where the record's year is guessed.
    for (const QDate today :
         {QDate(2026, 12, 16), QDate(2027, 1, 2), QDate(2024, 3, 1), QDate(2025, 2, 28)}) {
        try {
            const PatrolRecord record = PatrolRecord::read(message, today);
            FUZZ_CHECK(record.touchedAt().isValid());
            FUZZ_CHECK(record.touchedAt().date() <= today);
            (void)record.touchedAt().toString(QStringLiteral("yyyy/MM/dd HH:mm"));
            (void)record.idLine();
            PatrolPlaces places;
            places.set(record.key(), record.touchedAt());
            FUZZ_CHECK(places.size() == 1);
        } catch (const std::runtime_error&) {
        }
    }
    return 0;
}
