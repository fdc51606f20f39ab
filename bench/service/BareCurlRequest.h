#pragma once

#include <QByteArray>
#include <string>

// One request as a bare libcurl program sends it: a new connection verified against caFile, a
// POST of postBody when there is one (a GET otherwise), the reply read whole and dropped.
// False when the request failed.
bool bareCurlRequest(const std::string& url, const std::string& caFile,
                     const QByteArray& postBody = {});
