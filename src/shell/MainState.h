#pragma once

#include "discounts/DiscountRuleTable.h"
#include "platform/sys/NameValueList.h"
#include "receipts/ReceiptRecord.h"

#include <QStringList>

#include <cstdint>

// What several jobs of the main window read and write, under the names the screens use.
struct MainState {
    double gr_Discount = 1;   // month-discount factor, 1 = none
    uint8_t gi_DiscKind = 1;  // 1: the factor applies to the management fee alone
    int gi_TID = 1;           // controller frame sequence number
    bool gb_Check = false;    // a card sale waits for its reply
    bool gb_Update = false;   // a new version was fetched: close without saving
    NameValueList gt_Discount; // the household's month factors, months=factor
    QStringList gt_Place;      // patrol records captured for upload
    NameValueList gt_State;    // card-terminal response texts, code=text
    ReceiptRecord cds_main_;           // the three copies of the management-fee receipt
    DiscountRuleTable ClientDataSet1; // the community's month-discount rules
};
