#include "discounts/DiscountRuleTable.h"

#include "platform/dataset/DataSetError.h"

const QString DiscountRuleTable::kMonths = QStringLiteral("折扣月數");
const QString DiscountRuleTable::kRate = QStringLiteral("折扣");
const QString DiscountRuleTable::kId = QStringLiteral("ID");
const QString DiscountRuleTable::kKind = QStringLiteral("種類");

DiscountRuleTable::DiscountRuleTable(QObject* parent)
    : MemoryTable(QStringLiteral("ClientDataSet1"), parent) {
    AddField(FieldDef(kMonths, FieldType::Int32, QStringLiteral("繳費月數")));
    AddField(FieldDef(kRate, FieldType::Float, QStringLiteral("折扣")));
    AddField(FieldDef(kId, FieldType::Int32));
    FieldDef kind(kKind, FieldType::Int32, QStringLiteral("折扣種類"));
    kind.OnGetText = &DiscountRuleTable::ClientDataSet1種類GetText;
    kind.OnSetText = &DiscountRuleTable::ClientDataSet1種類SetText;
    AddField(std::move(kind));
}

QString DiscountRuleTable::ClientDataSet1種類GetText(const Field& field) {
    if (field.IsNull())
        return {};
    switch (field.AsInteger()) {
    case 1:
        return QStringLiteral("1 管理費");
    case 2:
        return QStringLiteral("2 總金額");
    default:
        return {};
    }
}

void DiscountRuleTable::ClientDataSet1種類SetText(Field& field, const QString& text) {
    const QChar first = text.isEmpty() ? QChar() : text.at(0);
    if (first < u'0' || first > u'9')
        throw DataSetError(QStringLiteral("'%1' 不是有效的整數").arg(text));
    field.SetValue(first.unicode() - u'0');
}

bool DiscountRuleTable::LookupByMonths(int months) {
    return Locate(kMonths, months);
}

int DiscountRuleTable::currentKind() {
    return int(FieldByName(kKind).AsInteger());
}
