#pragma once

#include "payment/JournalEntry.h"

#include <QByteArrayView>
#include <QString>

// The names the journal file keeps operations and outcomes under. A name the program does not
// know throws std::runtime_error: the row was not written by it.
namespace JournalNames {

QString operation(JournalOperation operation);
QString outcome(JournalOutcome outcome);
JournalOperation operationOf(QByteArrayView name);
JournalOutcome outcomeOf(QByteArrayView name);

} // namespace JournalNames
