// What the card terminal sends within one quiet time, read as the terminal link reads it: the
// ACK pair alone, a reply frame, or the pair and the frame in one piece.
#include "FuzzInput.h"
#include "payment/TerminalFrame.h"
#include "platform/sys/NameValueList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray piece = fuzzBytes(data, size);
    if (TerminalFrame::isAckPair(piece))
        return 0;
    const qsizetype start = TerminalFrame::replyStart(piece);
    if (start < 0)
        return 0;
    FUZZ_CHECK(start <= piece.size());
    const QByteArray reply = piece.sliced(start);
    FUZZ_CHECK(reply.startsWith(TerminalFrame::STX));
    const QByteArray code = TerminalFrame::responseCode(reply);
    FUZZ_CHECK(code.size() <= TerminalFrame::ResponseCodeLength);
    static const NameValueList states = NameValueList::fromCommaText(QStringLiteral("0000=核准"));
    (void)states.value(QString::fromLatin1(code));
    (void)QString::fromLatin1(reply.sliced(1));
    return 0;
}
