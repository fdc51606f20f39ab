#pragma once

#include <string>
#include <vector>

// What the service answers to one request: "out=", the status and the data fields joined by the
// operation's separator, or the raw bytes of a downloaded file.
class OperationReply {
public:
    static OperationReply success(char separator, const std::vector<std::string>& fields);
    // A success whose status is not "Y" (the update check's "no newer file").
    static OperationReply withStatus(char separator, const std::string& status,
                                     const std::vector<std::string>& fields);
    static OperationReply refusal(char separator, const std::string& message);
    static OperationReply file(std::string bytes);
    // A protocol error (unknown path, wrong method, oversized request) with its HTTP status.
    static OperationReply failure(int httpStatus, const std::string& message);

    int httpStatus() const { return m_httpStatus; }
    const std::string& body() const { return m_body; }
    const std::string& contentType() const { return m_contentType; }
    bool refused() const { return m_refused; }

private:
    static std::string framed(char separator, const std::string& status,
                              const std::vector<std::string>& fields);

    int m_httpStatus = 200;
    std::string m_body;
    std::string m_contentType = "text/plain; charset=utf-8";
    bool m_refused = false;
};
