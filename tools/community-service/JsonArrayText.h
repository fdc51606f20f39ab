#pragma once

#include <QJsonArray>
#include <string>

// A JSON array as one line of UTF-8 text, the way list replies carry it.
class JsonArrayText {
public:
    static std::string of(const QJsonArray& array);
};
