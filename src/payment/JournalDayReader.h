#pragma once

#include "payment/JournalDay.h"

#include <QDate>

class JournalConnection;

// Reads a business day of the journal in one snapshot: every row of the day once, serving both
// the day's records and its chain check, then the few rows around them (later marks, the links
// on each side of the day), and the ids beside the day when the chain shows nothing missing.
// What the chain covers and how it is hashed are the journal's own.
class JournalDayReader {
public:
    explicit JournalDayReader(JournalConnection& connection);

    JournalDay read(const QDate& day);

private:
    JournalConnection& m_connection;
};
