/*
 * Fills the session and points the client at the test server directly, without sending any
 * request.
 */
#include "support/TestSession.h"

#include "service/ServiceClient.h"
#include "service/SessionInfo.h"
#include "support/HttpsTestServer.h"

void signInToTestCommunity(SessionInfo& session, ServiceClient& service,
                           const HttpsTestServer& server, const QString& programFolder) {
    // An empty folder leaves both paths in the session untouched. The file name is appended as is,
    // so the folder must end in "/".
    if (!programFolder.isEmpty()) {
        session.AppDir = programFolder;
        session.AutoIniPath = programFolder + QStringLiteral("RvMAuto.ini");
    }
    session.ServiceBaseUrl = server.baseUrl();
    service.setTransportSettings({server.caFile()});
    session.AccountId = QStringLiteral("A001");
    session.CommunityId = QStringLiteral("C01");
    session.CommunityName = QStringLiteral("翠湖天地");
}
