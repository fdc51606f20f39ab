#pragma once

#include "platform/dataset/MemoryTable.h"

#include <QList>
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

    // A ticked item as the receipt lists it; an empty fee reads 0.
    struct TickedItem {
        QString id;
        QString name;
        std::int64_t fee = 0;
    };
    // The ticked items: their ids in table order joined by ",", and the sum of their fees.
    struct Tally {
        QString items;
        std::int64_t sum = 0;
    };

    explicit OtherFeeTable(QObject* parent = nullptr);

    // The items ticked "Y", in table order; a tick still being edited is stored first. The
    // current record stays.
    QList<TickedItem> tickedItems();
    Tally tally();
};
