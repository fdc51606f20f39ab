#pragma once

#include "billing/logic/BillState.h"
#include "discounts/DiscountRuleTable.h"
#include "otherfees/OtherFeeTable.h"
#include "patrol/PatrolPlaces.h"
#include "platform/sys/NameValueList.h"
#include "receipts/OtherFeeReceipt.h"
#include "receipts/ReceiptRecord.h"

#include <QStringList>
#include <cstdint>

// What several jobs of the main window read and write, under the names the screens use. The
// household being served (gs_Barcode, gi_Mqty, gr_Discount...) comes from the bill.
struct MainState : BillState {
    int gi_TID = 1;                   // controller frame sequence number
    bool gb_Check = false;            // a card sale waits for its reply
    bool gb_Update = false;           // a new version was fetched: close without saving
    int gi_Cmd = 0;                   // state of the patrol reader dialogue
    PatrolPlaces gt_Place;            // patrol records captured for upload
    NameValueList gt_State;           // card-terminal response texts, code=text
    ReceiptRecord cds_main_;          // the three copies of the management-fee receipt
    DiscountRuleTable ClientDataSet1; // the community's month-discount rules
    OtherFeeTable cds_other_;         // the community's other fee items and their ticks
    QString gs_Other3;                // ids of the ticked other-fee items, joined by ","
    OtherFeeReceipt otherFeeReceipt;  // what the last accepted other-fee payment prints
};
