/*
 * Defines the fee table's fields and reads the ticked records out of it. tickedItems gathers them
 * in one pass, and tally builds on that list, so the ids and the sum come from the same ticks.
 */
#include "otherfees/OtherFeeTable.h"

#include "platform/sys/Money.h"

#include <QStringList>
#include <utility>

const QString OtherFeeTable::id = QStringLiteral("id");
const QString OtherFeeTable::item = QStringLiteral("item");
const QString OtherFeeTable::fee = QStringLiteral("fee");
const QString OtherFeeTable::as_Sel = QStringLiteral("as_Sel");
const QString OtherFeeTable::ai_Qty = QStringLiteral("ai_Qty");

OtherFeeTable::OtherFeeTable(QObject* parent)
    : MemoryTable(QStringLiteral("cds_other_"), parent) {
    // The order of the AddField calls fixes the field indexes: id 0, item 1, fee 2, as_Sel 3,
    // ai_Qty 4.
    AddField(FieldDef(id, FieldType::Int32));
    // Twenty Big5 bytes hold ten Chinese characters, at two bytes each.
    AddField(FieldDef::text(item, 20, TextWidthUnit::Big5Bytes, QStringLiteral("項目")));
    FieldDef feeField(fee, FieldType::Int32, QStringLiteral("金額"));
    // A null fee shows as blank, which keeps it apart from a fee of 0.
    feeField.OnGetText = [](const Field& field) {
        return field.IsNull() ? QString() : Money::formatThousands(field.AsInteger());
    };
    AddField(std::move(feeField));
    AddField(FieldDef::text(as_Sel, 1, TextWidthUnit::Big5Bytes, QStringLiteral("選")));
    AddField(FieldDef(ai_Qty, FieldType::Int16, QStringLiteral("數量")));
    OnNewRecord = [](MemoryTable& table) { table.FieldByName(as_Sel).SetValue("N"); };
}

QList<OtherFeeTable::TickedItem> OtherFeeTable::tickedItems() {
    QList<TickedItem> ticked;
    if (!Active())
        return ticked;
    CheckBrowseMode();
    // Looked up once before the loop; the records are then read by position, without moving the
    // current one.
    const int idField = FieldIndex(id);
    const int itemField = FieldIndex(item);
    const int feeField = FieldIndex(fee);
    const int tickField = FieldIndex(as_Sel);
    for (qsizetype position = 0; position < RecordCount(); ++position) {
        if (FieldAtPosition(tickField, position).AsString() == QLatin1String("Y"))
            ticked.append({FieldAtPosition(idField, position).AsString(),
                           FieldAtPosition(itemField, position).AsString(),
                           FieldAtPosition(feeField, position).AsInteger()});
    }
    return ticked;
}

OtherFeeTable::Tally OtherFeeTable::tally() {
    // Items 4 and 9 ticked with fees 300 and 150 give "4,9" and 450; no ticks, or a closed table,
    // give an empty text and 0.
    Tally tally;
    QStringList ids;
    for (const TickedItem& ticked : tickedItems()) {
        ids.append(ticked.id);
        tally.sum += ticked.fee;
    }
    tally.items = ids.join(u',');
    return tally;
}
