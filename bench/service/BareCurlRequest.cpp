/*
 * Sends one request on a fresh libcurl handle, collects the reply in a local string through a
 * write callback, and returns only whether the transfer worked.
 */
#include "BareCurlRequest.h"

#include <curl/curl.h>

namespace {

size_t keep(char* data, size_t size, size_t count, void* reply) {
    static_cast<std::string*>(reply)->append(data, size * count);
    return size * count;
}

} // namespace

bool bareCurlRequest(const std::string& url, const std::string& caFile,
                     const QByteArray& postBody) {
    std::string reply;
    CURL* handle = curl_easy_init();
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_CAINFO, caFile.c_str());
    // libcurl neither copies this data nor is told its length, so it reads up to the first zero
    // byte.
    if (!postBody.isEmpty())
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, postBody.constData());
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, keep);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &reply);
    // An HTTP error status still counts as sent.
    const bool sent = curl_easy_perform(handle) == CURLE_OK;
    curl_easy_cleanup(handle);
    return sent;
}
