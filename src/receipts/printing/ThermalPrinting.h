#pragma once

#include "receipts/layouts/ThermalCopy.h"

#include <QDate>
#include <QList>

class ReceiptOutput;
struct ReportData;

// Prints the copies of a thermal receipt in order, each laid out anew from the filled layout so
// one copy's blocks never move the next, with a pause between copies for the printer's cutter.
void printThermalCopies(ReceiptOutput& output, const ReportLayout& filled,
                        const QList<ThermalCopy>& copies, const ReportData& data);

// The year of the Republic of China calendar that receipts print: the calendar year less 1911.
int republicYear(const QDate& day);
