#pragma once

#include "platform/report/ReportLayout.h"

class IniFile;

// The four receipt layouts compiled into the program: frxReport1 (A4 management fee),
// frxReport2 (thermal management fee), frxReport3 (A4 other fees), frxReport4 (thermal other fees).
class ReceiptLayouts {
public:
    static const QStringList& names();
    // A fresh copy of the named layout; throws std::runtime_error for an unknown name.
    static ReportLayout load(const QString& name);

    // The residents' app address the download codes carry: [Print] AppUrl, else the layouts' own.
    static QString appAddress(const IniFile& settings);
    static void setAppAddress(ReportLayout& layout, const QString& address);
};
