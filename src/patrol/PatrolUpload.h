#pragma once

#include "patrol/PatrolPlaces.h"
#include "service/FormFields.h"

#include <QString>
#include <functional>

class ServiceClient;
struct SessionInfo;

// Posts captured patrol touches to the service, one request per entry. An entry leaves the list
// only when the service took it; refused and failed entries stay, held for the next upload.
class PatrolUpload {
public:
    using Log = std::function<void(const QString&)>;

    PatrolUpload(const ServiceClient& service, const SessionInfo& session);

    // Sends every entry in list order and logs each outcome. Returns how many entries stay.
    qsizetype UploadPatrolRecords(PatrolPlaces& gt_Place, const Log& log) const;

    static FormFields fieldsFor(const SessionInfo& session, const PatrolPlaces::Entry& entry);
    // The key read as a hexadecimal number, written in decimal with ten digits: "0015012404".
    static QString placeId(const QString& key);

private:
    const ServiceClient& m_service;
    const SessionInfo& m_session;
};
