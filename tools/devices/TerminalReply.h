#pragma once

#include "TerminalRequest.h"

#include <QByteArray>
#include <QDateTime>

namespace devices {

// The terminal's reply messages. The counter reads only the response code at message bytes
// 76-79 (bytes 77-80 of the frame); the rest echoes the request, stamps the terminal's time and,
// for an approved sale, gives an approval number:
//   0-9 "O      S01" (sale) or "O       99" (restart), 10 card kind, 11-12 "03",
//   40-51 amount zero-filled (its last 12 characters), 52-63 "yymmddhhnnss",
//   64-69 approval number (spaces unless approved), 76-79 response code, spaces elsewhere.
class TerminalReply {
public:
    static constexpr qsizetype CodeOffset = 76;
    static constexpr qsizetype CodeLength = 4;
    static constexpr QByteArrayView Approved = "0000";

    static QByteArray saleMessage(const TerminalRequest& request, QByteArrayView code,
                                  int approvalNumber, const QDateTime& now);
    static QByteArray restartMessage(QByteArrayView code, const QDateTime& now);
};

} // namespace devices
