// Big5 bytes from a file or a device, and text measured and cut to Big5 byte widths.
#include "FuzzInput.h"
#include "platform/sys/Big5Text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzzBytes(data, size);
    for (const QString& text : {Big5Text::decode(bytes), QString::fromUtf8(bytes)}) {
        const qsizetype length = Big5Text::byteLength(text);
        FUZZ_CHECK(length == Big5Text::encode(text).size());
        for (const qsizetype maxBytes : {qsizetype(0), qsizetype(1), length / 2, length}) {
            const QString cut = Big5Text::cutToBytes(text, maxBytes);
            FUZZ_CHECK(text.startsWith(cut));
            FUZZ_CHECK(Big5Text::byteLength(cut) <= maxBytes);
        }
    }
    return 0;
}
