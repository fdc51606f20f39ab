#pragma once

#include "payment/JournalEntry.h"

#include <QString>

// What the clerk is told when a request went out and its reply was lost: the failure as the
// service client words it ("連線錯誤：…"), and a plain warning that the service may have done it,
// so it must be checked before it is tried again.
QString UnknownOutcomeWarning(JournalOperation operation, const QString& failure);
