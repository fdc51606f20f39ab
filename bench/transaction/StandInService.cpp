/*
 * Serves a working copy of a template database that is prepared once and left untouched. Starting
 * replaces the copy and clears the log before the service and its server are built.
 */
#include "StandInService.h"

#include "ServiceUnderTest.h"

#include <QFile>
#include <stdexcept>

namespace {

const QString kDatabaseName = QStringLiteral("community.sqlite");

} // namespace

StandInService::StandInService()
    : m_certificates(ServiceUnderTest::prepareTemplate(m_template.path().toStdString())) {
    start();
}

StandInService::~StandInService() {
    stop();
}

void StandInService::reset() {
    stop();
    start();
}

void StandInService::start() {
    const QString live = m_live.filePath(kDatabaseName);
    // QFile::copy does not overwrite, so the old database must go first. SQLite's -wal and -shm
    // files belong to that old database and must not meet the new one.
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(live + QLatin1String(suffix));
    if (!QFile::copy(m_template.filePath(kDatabaseName), live))
        throw std::runtime_error("cannot copy the stand-in service's data");
    m_log.str({});
    m_service =
        std::make_unique<CommunityService>(live.toStdString(), ServiceUnderTest::today, &m_log);
    m_server = std::make_unique<CommunityServer>(
        m_service->dispatcher(), m_certificates.serverCertificate, m_certificates.serverKey);
    // The first start passes 0; the port it returns is passed again on each later start.
    m_port = m_server->start(m_port);
}

void StandInService::stop() {
    // The server goes first because it was built on the service's dispatcher.
    m_server.reset();
    m_service.reset();
}

QString StandInService::baseUrl() const {
    return QStringLiteral("https://127.0.0.1:%1/").arg(m_port);
}

QString StandInService::caFile() const {
    return QString::fromStdString(m_certificates.caCertificate);
}
