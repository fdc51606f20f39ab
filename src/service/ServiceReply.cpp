#include "service/ServiceReply.h"

#include <QStringDecoder>

namespace {

const QString connectionError = QStringLiteral("連線錯誤：");

} // namespace

ServiceReply ServiceReply::fromBody(const QByteArray& body, QChar separator) {
    // The service may well have acted on a request whose reply says nothing.
    if (body.isEmpty())
        return fromFailure(QStringLiteral("服務的回覆是空的"), FailureStage::AfterSending,
                           separator);
    // Stateless: the body ends here, so a character cut off at its end is an error, not bytes
    // the decoder waits for.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(body);
    if (utf8.hasError())
        return fromFailure(QStringLiteral("回覆不是有效的 UTF-8 文字"), FailureStage::AfterSending,
                           separator);

    const qsizetype marker = text.indexOf(QStringLiteral("out="));
    text = marker >= 0 ? text.mid(marker + 4) : text.mid(3);
    if (!text.contains(separator))
        text = QStringLiteral("N") + separator + text;
    if (text.count(separator) >= kFieldLimit)
        return fromFailure(QStringLiteral("回覆超過 %1 個欄位，不予處理").arg(kFieldLimit),
                           FailureStage::AfterSending, separator);
    // Without the marker the body is not the service's answer (a proxy's error page, say): the
    // request may have been done all the same.
    return fromText(std::move(text), separator,
                    marker >= 0 ? FailureStage::None : FailureStage::AfterSending);
}

ServiceReply ServiceReply::fromFailure(const QString& failure, FailureStage stage,
                                       QChar separator) {
    return fromText(QStringLiteral("N") + separator + connectionError + failure, separator, stage);
}

ServiceReply ServiceReply::fromText(QString text, QChar separator, FailureStage stage) {
    ServiceReply reply;
    reply.m_stage = stage;
    if (text.isEmpty())
        return reply;
    // A trailing separator ends the last field; it does not open another. A lone separator
    // therefore carries one empty field.
    if (text.endsWith(separator))
        text.chop(1);
    reply.m_fields = text.split(separator);
    return reply;
}
