/*
 * Turns a fixed-length message from the counter into a sale, a restart or an invalid request. The
 * ten-byte header picks the branch; a sale is then checked field by field from left to right, and
 * the first mismatch ends the parse with a fault text. Callers must look at the kind first, since
 * an invalid request carries only its fault.
 */
#include "TerminalRequest.h"

#include "TerminalFrameCodec.h"

#include <QDateTime>
#include <algorithm>

namespace devices {

namespace {

constexpr QByteArrayView SaleHeader = "I      S01";
constexpr QByteArrayView RestartHeader = "I       99";
constexpr qsizetype CardKindOffset = 10;
constexpr qsizetype AmountOffset = 40;
constexpr qsizetype SentAtLength = 12;

bool allSpaces(QByteArrayView bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char byte) { return byte == ' '; });
}

TerminalRequest invalid(QString fault) {
    TerminalRequest request;
    request.fault = std::move(fault);
    return request;
}

// Needs a message whose length is already checked, because the fixed offsets below are read
// without bounds tests of their own.
TerminalRequest parseSale(QByteArrayView message) {
    const char cardKind = message.at(CardKindOffset);
    if (cardKind != 'N' && cardKind != 'S')
        return invalid(
            QStringLiteral("card kind '%1' is neither N nor S").arg(QLatin1Char(cardKind)));
    if (message.sliced(11, 2) != "03")
        return invalid(QStringLiteral("bytes 11-12 are not \"03\""));
    if (!allSpaces(message.sliced(13, AmountOffset - 13)))
        return invalid(QStringLiteral("bytes 13-39 are not spaces"));
    // The amount is zero-filled to 12 characters, but a longer amount pushes the time along, so
    // the amount and the time are found as the one run of characters that starts at byte 40.
    const QByteArrayView tail = message.sliced(AmountOffset);
    // No space at all gives -1, which becomes 0 and so fails the length test below, as does a
    // space right at byte 40.
    const qsizetype runLength = std::max<qsizetype>(tail.indexOf(' '), 0);
    if (runLength <= SentAtLength)
        return invalid(QStringLiteral("no amount and time at byte 40"));
    if (!allSpaces(tail.sliced(runLength)))
        return invalid(QStringLiteral("the amount and time are not followed by spaces alone"));
    const QByteArrayView run = tail.first(runLength);
    // The time is cut from the end of the run, so the amount may have any length from one
    // character. A 24-character run gives a 12-character amount and the time at 52-63; a
    // 26-character run gives 14 and the time at 54-65.
    const QByteArrayView sentAt = run.last(SentAtLength);
    // Parsed only to test it; the request keeps the bytes as sent.
    const QDateTime time = QDateTime::fromString(QString::fromLatin1(sentAt.toByteArray()),
                                                 QStringLiteral("yyMMddHHmmss"));
    if (!time.isValid())
        return invalid(
            QStringLiteral("time \"%1\" is not yymmddhhnnss").arg(QLatin1String(sentAt)));

    TerminalRequest request;
    request.kind = TerminalRequest::Kind::Sale;
    request.cardKind = cardKind;
    request.amountText = run.chopped(SentAtLength).toByteArray();
    request.sentAt = sentAt.toByteArray();
    return request;
}

} // namespace

TerminalRequest TerminalRequest::parse(QByteArrayView message) {
    if (message.size() != TerminalFrameCodec::MessageLength)
        return invalid(QStringLiteral("message of %1 bytes instead of 400").arg(message.size()));
    if (message.startsWith(SaleHeader))
        return parseSale(message);
    if (message.startsWith(RestartHeader) && allSpaces(message.sliced(RestartHeader.size()))) {
        TerminalRequest request;
        request.kind = Kind::Restart;
        return request;
    }
    return invalid(
        QStringLiteral("unknown request \"%1\"")
            .arg(QString::fromLatin1(message.first(RestartHeader.size()).toByteArray())));
}

} // namespace devices
