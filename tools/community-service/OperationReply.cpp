#include "OperationReply.h"

namespace {

// A separator inside a data field would split it on the counter's side: commas become the
// full-width comma, line breaks become spaces.
std::string keptInOneField(const std::string& text, char separator) {
    std::string kept;
    kept.reserve(text.size());
    for (const char character : text) {
        if (character == separator && separator == ',') {
            kept += "，";
        } else if (character == separator || character == '\r' || character == '\n') {
            kept += ' ';
        } else {
            kept += character;
        }
    }
    return kept;
}

} // namespace

OperationReply OperationReply::success(char separator, const std::vector<std::string>& fields) {
    OperationReply reply;
    reply.m_body = framed(separator, "Y", fields);
    return reply;
}

OperationReply OperationReply::withStatus(char separator, const std::string& status,
                                          const std::vector<std::string>& fields) {
    OperationReply reply;
    reply.m_body = framed(separator, status, fields);
    return reply;
}

OperationReply OperationReply::refusal(char separator, const std::string& message) {
    OperationReply reply;
    reply.m_body = framed(separator, "N", {message});
    reply.m_refused = true;
    return reply;
}

OperationReply OperationReply::file(std::string bytes) {
    OperationReply reply;
    reply.m_body = std::move(bytes);
    reply.m_contentType = "application/octet-stream";
    return reply;
}

OperationReply OperationReply::failure(int httpStatus, const std::string& message) {
    OperationReply reply = refusal(',', message);
    reply.m_httpStatus = httpStatus;
    return reply;
}

std::string OperationReply::framed(char separator, const std::string& status,
                                   const std::vector<std::string>& fields) {
    // The status is always followed by a separator, so even a bare "Y" reads as success.
    std::string body = "out=" + status + separator;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            body += separator;
        }
        body += keptInOneField(fields[i], separator);
    }
    return body;
}
