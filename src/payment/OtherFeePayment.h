#pragma once

#include <QString>
#include <cstdint>

class ServiceReply;

// The household and the ticked other-fee items as the pay buttons would pay them now.
struct OtherFeeChoice {
    QString household;       // address id
    QString items;           // ids of the ticked items in table order, joined by ","
    std::int64_t amount = 0; // their sum, as the amount box shows it
};

// The other-fee page's side of the pay and card buttons: when that page is in front they pay
// its ticked items instead of a bill. The other-fee counter provides it.
class OtherFeePayment {
public:
    virtual ~OtherFeePayment() = default;

    virtual bool otherFeesInFront() const = 0;
    // Recounts the ticks first (a recount still waiting runs now), so the amount box shows the
    // sum of exactly the items that would be paid.
    virtual OtherFeeChoice currentChoice() = 0;
    // Why the ticks cannot be paid for the household now (none chosen, or the pickers changed
    // since "其他費用"); empty when they can.
    virtual QString whyNotPostable() const = 0;
    // The ticks take no change from the posting on, until "其他費用" is pressed again.
    virtual void lockTicks() = 0;
    // The service accepted the payment: its reply names what the receipt prints.
    virtual void keepForTheReceipt(const ServiceReply& reply, int payType) = 0;
};
