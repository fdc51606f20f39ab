#pragma once

#include <QString>

// The texts of one bill that its receipt copies carry, as the bill query received them.
struct ReceiptHousehold {
    QString communityName;
    QString floorLine;    // bill field 1
    QString residentLine; // bill field 2
    QString addressLine;  // bill field 3
    QString areaLine;     // bill field 4
    QString handlerLine;  // bill field 13
    QString parkingLine;  // bill field 20
    QString motorLine;    // bill field 21
    QString barcode;      // empty when the household was picked
    QString periodStart;  // e.g. 106年01月
    QString periodEnd;
    QString adjustments; // the line beginning "  增減說明：", as the bill query leaves it
};
