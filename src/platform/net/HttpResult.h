#pragma once

#include <QByteArray>
#include <QString>

// Where a failed request stopped. A failure after the request went out may have been acted on
// by the service (a payment recorded, say) even though no reply arrived.
enum class FailureStage {
    None,          // the request succeeded
    BeforeSending, // no connection, TLS refused: the service never saw the request
    AfterSending,  // time-out, broken connection, error status or unreadable reply
};

struct HttpResult {
    QByteArray body;
    QString failure; // the failure's own text; empty on success
    FailureStage stage = FailureStage::None;
    long status = 0;

    bool succeeded() const { return stage == FailureStage::None; }
};
