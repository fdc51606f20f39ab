#pragma once

#include "AccountDirectory.h"
#include "DiscountBook.h"
#include "DoorNoticeBoard.h"
#include "HouseholdDirectory.h"
#include "OtherFeeCatalog.h"
#include "PatrolLog.h"
#include "PaymentLedger.h"
#include "UpdateFileStore.h"

#include <QDateTime>
#include <functional>
#include <string>

class SqliteDatabase;
class UpdateSigner;

// Everything the operations read and write, over one database, and the service's clock.
class ServiceData {
public:
    ServiceData(SqliteDatabase& store, std::function<QDateTime()> clock);

    QDateTime now() const { return m_clock(); }
    // "yyyy-mm-dd hh:nn:ss" of now, as records keep their times.
    std::string nowText() const;

    SqliteDatabase& database;
    AccountDirectory accounts;
    HouseholdDirectory households;
    PaymentLedger payments;
    DiscountBook discounts;
    OtherFeeCatalog otherFees;
    DoorNoticeBoard notices;
    PatrolLog patrol;
    UpdateFileStore updateFiles;
    // Signs the downloads when given; without it the service publishes no signatures.
    const UpdateSigner* updateSigner = nullptr;

private:
    std::function<QDateTime()> m_clock;
};
