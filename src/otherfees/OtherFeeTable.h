#pragma once

#include "platform/dataset/MemoryTable.h"

#include <QString>
#include <cstdint>

// The community's other fee items, cds_other_: the service's id, the item's name, its fixed fee
// in whole dollars, the tick ("Y" ticked, "N" not; every new record starts with "N") and a
// quantity that nothing fills.
class OtherFeeTable : public MemoryTable {
    Q_OBJECT

public:
    static const QString id;
    static const QString item;
    static const QString fee;
    static const QString as_Sel;
    static const QString ai_Qty;

    // The ticked items: their ids in table order joined by ",", and the sum of their fees (an
    // empty fee adds 0).
    struct Tally {
        QString items;
        std::int64_t sum = 0;
    };

    explicit OtherFeeTable(QObject* parent = nullptr);

    // Counts the ticks; a tick still being edited is stored first. The current record stays.
    Tally tally();
};
