#pragma once

#include "platform/net/HttpResult.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

// The service's reply split into text fields. Field 0 is the status: "N" is a refusal whose
// message is field 1; anything else is success. A field beyond the last reads as empty text.
// The separators the service puts between a reply's fields, as each operation uses one.
inline constexpr QChar kComma = u',';
inline constexpr QChar kLineFeed = u'\n';

class ServiceReply {
public:
    // Real replies hold at most a few hundred fields (a company's communities at sign-in); a
    // reply split into more is refused before it is split.
    static constexpr qsizetype kFieldLimit = 20000;

    static ServiceReply fromBody(const QByteArray& body, QChar separator);
    // A transport failure reads as a refusal: "N", then "連線錯誤：" and the failure's text.
    static ServiceReply fromFailure(const QString& failure, FailureStage stage, QChar separator);

    QString field(qsizetype index) const { return m_fields.value(index); }
    qsizetype count() const { return m_fields.size(); }
    const QStringList& fields() const { return m_fields; }

    bool refused() const { return field(0) == QStringLiteral("N"); }
    QString message() const { return field(1); }
    // The request may have reached the service although its reply was lost: its outcome is
    // unknown, and whatever it asked for may have been done.
    bool outcomeUnknown() const { return m_stage == FailureStage::AfterSending; }

private:
    static ServiceReply fromText(QString text, QChar separator, FailureStage stage);

    QStringList m_fields;
    FailureStage m_stage = FailureStage::None;
};
