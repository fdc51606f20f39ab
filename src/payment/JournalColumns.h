#pragma once

#include <QByteArrayView>
#include <QVarLengthArray>
#include <array>
#include <string>

// The journal table's columns as the program reads them, and what each link of the hash chain
// covers of a row. Writing a link and checking it both go through here, so they cannot drift.
namespace JournalColumns {

// A record's columns, in the order of Column.
const std::string& record();
// The record's columns and then its two links.
const std::string& chained();

enum Column {
    Id,
    Time,
    Operation,
    Clerk,
    Community,
    Household,
    Months,
    Amount,
    PayType,
    CardResponse,
    PaymentId,
    Outcome,
    ServiceId,
    OutcomeText,
    CompletedAt,
    Barcode,
    Items,
    About,
    Note,
    Unit,
    Quantity,
    LinkSequence,
    LinkPrevious,
    LinkHash,
    CompletionSequence,
    CompletionPrevious,
    CompletionHash,
    ChainedCount
};

// A chained row's columns as UTF-8 text, numbers as their digits and NULL as nothing.
using RowTexts = std::array<QByteArrayView, ChainedCount>;
using Content = QVarLengthArray<QByteArrayView, Quantity + 1>;

// What a row's own link covers: the row as it was written. A row completed afterwards was
// written pending, with no outcome yet.
Content writtenContent(const RowTexts& row, bool completed);
// What a completion's link covers: the outcome, tied to the row by its id and its own hash.
Content completionContent(const RowTexts& row);

} // namespace JournalColumns
