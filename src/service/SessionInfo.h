#pragma once

#include <QString>

// The session values the sign-in fills and every screen reads. They live for the whole run.
struct SessionInfo {
    QString ServiceBaseUrl; // an HTTPS URL ending in "/"
    QString AccountId;      // empty while nobody is signed in
    QString AccountName;
    QString CompanyName;
    QString CompanyId;
    QString AppDir; // the program folder, ending in the folder separator
    QString CommunityId;
    QString CommunityName;
    QString AutoIniPath; // AppDir + "RvMAuto.ini"

    bool signedIn() const { return !AccountId.isEmpty(); }
};
