#pragma once

#include "RequestFields.h"

#include <mutex>
#include <ostream>
#include <string>

// One line per request: method, path and every field with its value. Password values are
// never written, long values are cut and control characters are escaped.
class RequestLog {
public:
    explicit RequestLog(std::ostream* out);

    void request(const std::string& method, const std::string& path, const RequestFields& fields);
    void note(const std::string& method, const std::string& path, const std::string& text);

    static std::string line(const std::string& method, const std::string& path,
                            const RequestFields& fields);

private:
    static std::string printable(const std::string& value);
    void write(const std::string& text);

    std::ostream* m_out;
    std::mutex m_mutex;
};
