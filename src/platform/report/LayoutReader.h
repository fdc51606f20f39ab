#pragma once

#include "platform/report/ReportLayout.h"

#include <QByteArray>

// Reads a layout from its JSON data file. A malformed file throws std::runtime_error that says
// which file and which object is wrong.
class LayoutReader {
public:
    static ReportLayout fromJson(const QByteArray& json, const QString& origin);
    // A file or a resource path such as ":/layouts/frxReport1.json".
    static ReportLayout fromFile(const QString& path);
};
