#pragma once

#include "HouseholdDirectory.h"

#include <optional>

class RequestFields;
class ServiceData;

// The household a bill query or payment is about: by bill barcode, by address id, or both
// when they agree. A barcode whose months are all paid is refused.
class BillTarget {
public:
    static BillTarget resolve(const ServiceData& data, std::int64_t communityId,
                              const RequestFields& fields);

    HouseholdDirectory::Household household;
    std::optional<HouseholdDirectory::Bill> bill;

    int firstUnpaidMonth() const { return household.paidThrough + 1; }
    // Months to propose: up to the bill's last month, or up to the given month without a bill;
    // at least one and at most the longest period.
    int proposedMonths(int currentMonth) const;

    static constexpr int maxMonths = 12;
};
