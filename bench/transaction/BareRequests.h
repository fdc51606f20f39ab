#pragma once

#include "LoggedRequest.h"

#include <QString>

// The transaction's requests as bare libcurl calls: the same bodies to the same server, each on
// a new connection verified against the same CA, as the counter opens one per request.
class BareRequests {
public:
    BareRequests(QList<LoggedRequest> requests, const QString& baseUrl, const QString& caFile)
        : m_requests(std::move(requests))
        , m_baseUrl(baseUrl.toStdString())
        , m_caFile(caFile.toStdString()) {}

    // False when any request failed or was refused.
    bool send() const;
    qsizetype count() const { return m_requests.size(); }

private:
    bool send(const LoggedRequest& request) const;

    QList<LoggedRequest> m_requests;
    std::string m_baseUrl;
    std::string m_caFile;
};
