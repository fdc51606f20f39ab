/*
 * Fills the session's folder and service address from the settings and gives the client its
 * transport settings.
 */
#include "service/SessionSetup.h"

#include "platform/sys/ProgramSettings.h"
#include "service/ServiceClient.h"
#include "service/ServiceSettings.h"
#include "service/SessionInfo.h"

#include <QDir>

void prepareSession(const ProgramSettings& settings, SessionInfo& session, ServiceClient& service) {
    session.AppDir = QDir::toNativeSeparators(settings.programFolder());
    // A drive root such as "C:\" already ends in the separator and must not get a second.
    if (!session.AppDir.endsWith(QDir::separator()))
        session.AppDir += QDir::separator();
    const ServiceSettings connection = ServiceSettings::read(settings.values(), session.AppDir);
    session.ServiceBaseUrl = connection.baseUrl;
    service.setTransportSettings(connection.transport);
}
