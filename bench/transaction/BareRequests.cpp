/*
 * Replays the logged requests in order, each with a curl handle of its own, and judges each by its
 * transfer, its HTTP status and its reply text.
 */
#include "BareRequests.h"

#include <curl/curl.h>

namespace {

// Curl may deliver a reply in several pieces, so each is appended. Returning any other count would
// make curl abort the transfer.
size_t keep(char* data, size_t size, size_t count, void* reply) {
    static_cast<std::string*>(reply)->append(data, size * count);
    return size * count;
}

} // namespace

bool BareRequests::send() const {
    bool allAccepted = true;
    // send() stands first in the condition so that a failure does not keep the later requests from
    // going out.
    for (const LoggedRequest& request : m_requests)
        allAccepted = send(request) && allAccepted;
    return allAccepted;
}

bool BareRequests::send(const LoggedRequest& request) const {
    const std::string url = m_baseUrl + request.pathWithQuery.toStdString();
    std::string reply;
    CURL* handle = curl_easy_init();
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_CAINFO, m_caFile.c_str());
    if (request.post) {
        // Curl keeps only the pointer, so the body must outlive the transfer; the caller's request
        // does.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body.constData());
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
    }
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, keep);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &reply);
    long status = 0;
    const bool done = curl_easy_perform(handle) == CURLE_OK &&
                      curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK;
    curl_easy_cleanup(handle);
    return done && status == 200 && reply.find("out=N") == std::string::npos;
}
