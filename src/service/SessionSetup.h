#pragma once

class ProgramSettings;
class ServiceClient;
struct SessionInfo;

// Puts the program folder (AppDir), the service's address and how it is reached into place from
// the settings. Every request needs them, the first one of a start included.
void prepareSession(const ProgramSettings& settings, SessionInfo& session, ServiceClient& service);
