// The bill query's reply, taken as the counter takes a bill: its numbers, month choices and
// factors, and the amount due worked out from them.
#include "FuzzInput.h"
#include "billing/logic/AmountDue.h"
#include "billing/logic/BillReply.h"
#include "billing/logic/MonthFactor.h"

#include <QDateTime>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const BillReply reply(ServiceReply::fromBody(fuzzBytes(data, size), kLineFeed));
    if (reply.refused())
        return 0;
    for (int line = 1; line <= BillReply::kDisplayLines; ++line)
        (void)reply.line(line);
    (void)BillReply::endMonthOf(reply.line(BillReply::kEndLine));
    (void)reply.monthChoices();
    (void)reply.footerNotes();
    try {
        BillState state;
        state.gr_MonDisc = reply.monthDiscount();
        state.gi_Start = reply.startMonthNumber();
        state.gr_Fee = reply.feePerMonth();
        state.gr_Other = reply.otherPerMonth();
        state.gi_Mqty = reply.proposedMonths();
        state.gt_Discount = reply.monthFactors();
        const QDateTime now(QDate(2026, 12, 16), QTime(10, 0));
        for (const bool overdueGranted : {false, true})
            state.gr_Discount = MonthFactor::forPeriod(
                state.gt_Discount, state.gi_Mqty,
                BillReply::startMonthOf(reply.line(BillReply::kStartLine)), overdueGranted, now);
        (void)AmountDue::compute(state, AmountBoxTexts{});
    } catch (const std::exception&) {
        // A reply the counter cannot take is told to the clerk through the handler's guard.
    }
    return 0;
}
