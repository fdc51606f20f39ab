#pragma once

#include "platform/sys/NameValueList.h"

#include <QString>
#include <cstdint>

// The household being served at the counter: what the bill query fetched and what the month
// choice changed since. Payment posting and receipt printing read it.
struct BillState {
    QString gs_Barcode;        // the bill barcode of the query; empty when the household was picked
    QString gs_Addr;           // the household's address id
    int gi_Mqty = 0;           // months being paid
    int gi_Start = 0;          // the service's number of the first month to pay
    double gr_Fee = 0;         // management fee per month
    double gr_Other = 0;       // other fixed charge per month
    double gr_Discount = 1;    // month-discount factor, 1 = none
    uint8_t gi_DiscKind = 1;   // 1: the factor applies to the management fee alone
    double gr_MonDisc = 0;     // month discount in dollars, from the service
    NameValueList gt_Discount; // the household's month factors, months=factor
    QString gs_PrintNo;        // the receipt's print number
    QString gs_payID;          // the service's id of the last accepted payment, never cleared
    // What the A4 receipt prints of the bill besides its rows: the barcode of a scanned bill
    // (a picked household's receipt shows none), and the bill's footer notes.
    bool barcodeOnReceipt = false;
    QString footerNotes;
    // The fields above make one bill that can be paid: a query or month choice completed them and
    // no payment of it was accepted since. Anything that ends half-way leaves it false.
    bool payable = false;
};
