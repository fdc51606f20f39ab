#pragma once

#include "CommunityServer.h"
#include "CommunityService.h"
#include "TestCertificateAuthority.h"

#include <QTemporaryDir>
#include <memory>
#include <sstream>

// The stand-in service on one loopback port for the whole run, with the demo data, spoken to
// over HTTPS with the test CA. Each transaction starts from the same data: reset() puts a fresh
// copy of it in place and serves it again on the same port, so a signed-in counter keeps its
// address.
class StandInService {
public:
    StandInService();
    ~StandInService();

    void reset();

    QString baseUrl() const;
    QString caFile() const;
    // The request lines logged since the last reset: method, path and every field.
    std::string log() const { return m_log.str(); }

private:
    void start();
    void stop();

    QTemporaryDir m_template;
    QTemporaryDir m_live;
    kestrum::tls::CertificatePaths m_certificates;
    std::ostringstream m_log;
    std::unique_ptr<CommunityService> m_service;
    std::unique_ptr<CommunityServer> m_server;
    int m_port = 0;
};
