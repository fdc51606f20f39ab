#include "payment/JournalColumns.h"

#include <algorithm>

const std::string& JournalColumns::record() {
    static const std::string columns =
        "id, time, operation, clerk, community, household, months, amount, pay_type, "
        "card_response, payment_id, outcome, service_id, outcome_text, completed_at, barcode, "
        "items, about, note, unit, quantity";
    return columns;
}

const std::string& JournalColumns::chained() {
    static const std::string columns = record() + ", link_seq, link_prev, hash, completion_seq, "
                                                  "completion_prev, completion_hash";
    return columns;
}

JournalColumns::Content JournalColumns::writtenContent(const RowTexts& row, bool completed) {
    // Made at its size and copied whole, rather than appended view by view with a check of
    // room for each: the day close makes one for every row it checks.
    Content fields(Quantity + 1);
    std::copy(row.begin(), row.begin() + Quantity + 1, fields.begin());
    if (completed) {
        fields[Outcome] = "pending";
        for (int column = Outcome + 1; column <= CompletedAt; ++column)
            fields[column] = QByteArrayView();
    }
    return fields;
}

JournalColumns::Content JournalColumns::completionContent(const RowTexts& row) {
    Content fields{row[Id], row[LinkHash]};
    for (int column = Outcome; column <= CompletedAt; ++column)
        fields.append(row[column]);
    return fields;
}
