#pragma once

#include <QString>

class HttpsTestServer;
class ServiceClient;
struct SessionInfo;

// What a sign-in to the test community C01 "翠湖天地" as account A001 leaves in the session, with
// the service at the test server. With a program folder, the settings file lives there.
void signInToTestCommunity(SessionInfo& session, ServiceClient& service,
                           const HttpsTestServer& server, const QString& programFolder = {});
