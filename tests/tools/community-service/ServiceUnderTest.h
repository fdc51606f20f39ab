#pragma once

#include "CommunityServer.h"
#include "CommunityService.h"
#include "TestCertificateAuthority.h"

#include <QTemporaryDir>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// A reply as the counter reads it: the text after "out=", split at the separator, a
// separator at the very end adding no empty field.
struct SplitReply {
    int httpStatus = 0;
    std::string body;
    std::vector<std::string> fields;

    std::string field(std::size_t index) const {
        return index < fields.size() ? fields[index] : std::string();
    }
    bool refused() const { return httpStatus != 200 || field(0) == "N"; }
};

using Fields = std::vector<std::pair<std::string, std::string>>;

// The service on 127.0.0.1 with a fresh copy of the demo data, spoken to over HTTPS with
// certificate and host-name verification.
class ServiceUnderTest {
public:
    // The demo data as seeded on 15 September 2024 plus one accepted cash payment (id 1) of
    // one month for the household at address 3.
    static kestrum::tls::CertificatePaths prepareTemplate(const std::string& folder);
    static QDateTime today() { return QDateTime(QDate(2024, 9, 15), QTime(10, 0)); }
    static int currentMonth() { return 2024 * 12 + 8; }

    ServiceUnderTest(const std::string& templateFolder,
                     const kestrum::tls::CertificatePaths& certificates);
    ~ServiceUnderTest();

    SplitReply post(const std::string& path, const Fields& fields, char separator);
    SplitReply get(const std::string& pathWithQuery, char separator);
    SplitReply call(const std::string& method, const std::string& path, const Fields& fields,
                    char separator);

    // Every row of every table, to tell whether a request changed anything.
    std::string snapshot();
    std::string log() const { return m_log.str(); }
    // Where a client of the counter's own reaches the service, and the CA it must trust.
    QString baseUrl() const { return QStringLiteral("https://127.0.0.1:%1/").arg(m_port); }
    QString caFile() const { return QString::fromStdString(m_caFile); }
    CommunityService& service() { return *m_service; }
    CommunityServer& server() { return *m_server; }
    // Where the service keeps its data file.
    QString folder() const { return m_folder.path(); }

    static std::string encode(const Fields& fields);
    static SplitReply split(int httpStatus, const std::string& body, char separator);

private:
    QTemporaryDir m_folder;
    std::ostringstream m_log;
    std::unique_ptr<CommunityService> m_service;
    std::unique_ptr<CommunityServer> m_server;
    std::string m_caFile;
    int m_port = 0;
};
