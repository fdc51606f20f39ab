/*
 * Converts a value to the form a column stores, or raises DataSetError with the field's name in
 * front. fit and fitKey share convert, which settles null and empty text first and then chooses by
 * field type: whole numbers go through a range check, texts through fitText. The two entry points
 * differ only in whether a text that is too wide gets cut.
 */
#include "platform/dataset/FieldConversion.h"

#include "platform/dataset/Big5Width.h"
#include "platform/dataset/DataSetError.h"
#include "platform/dataset/FieldDef.h"
#include "platform/sys/Big5Text.h"

#include <cmath>
#include <limits>

namespace {

// The upper bound is unsigned so that one struct can hold both the lowest qint64 and the highest
// quint64.
struct IntegerRange {
    qint64 lowest;
    quint64 highest;
};

IntegerRange rangeOf(FieldType type) {
    switch (type) {
    case FieldType::Int8:
        return {-128, 127};
    case FieldType::Int16:
        return {-32768, 32767};
    case FieldType::Int32:
        return {std::numeric_limits<qint32>::min(), quint64(std::numeric_limits<qint32>::max())};
    case FieldType::UInt8:
        return {0, 255};
    case FieldType::UInt16:
        return {0, 65535};
    case FieldType::UInt32:
        return {0, std::numeric_limits<quint32>::max()};
    case FieldType::UInt64:
        return {0, std::numeric_limits<quint64>::max()};
    default:
        return {std::numeric_limits<qint64>::min(), quint64(std::numeric_limits<qint64>::max())};
    }
}

bool isUnsignedType(FieldType type) {
    return type == FieldType::UInt8 || type == FieldType::UInt16 || type == FieldType::UInt32 ||
           type == FieldType::UInt64;
}

// Refuses whatever is not a whole number before converting, because toInteger rounds and would
// turn 2.5 into 2. Flags and date-times are refused as well.
FieldValue fitInteger(const FieldDef& def, const FieldValue& value) {
    if (const QString* text = value.textIfText()) {
        // A real written as text is not a whole number, even without a fraction.
        const QString trimmed = text->trimmed();
        bool whole = false;
        trimmed.toLongLong(&whole, 10);
        // The unsigned attempt lets a text such as "9223372036854775808" count as whole, so a
        // signed field reports it as out of range and not as malformed.
        if (!whole)
            trimmed.toULongLong(&whole, 10);
        if (!whole)
            throw DataSetError(QStringLiteral("「%1」不是有效的整數").arg(*text));
    } else if (!value.isNumber()) {
        throw DataSetError(QStringLiteral("「%1」不是有效的整數").arg(value.toText()));
    } else if (value.isFloat() && value.toFloat() != std::trunc(value.toFloat())) {
        throw DataSetError(QStringLiteral("%1 不是整數").arg(value.toText()));
    }
    const IntegerRange range = rangeOf(def.type());
    const auto refuse = [&] {
        return DataSetError(QStringLiteral("數值 %1 超出範圍（%2 到 %3）")
                                .arg(value.toText().trimmed())
                                .arg(range.lowest)
                                .arg(range.highest));
    };
    if (isUnsignedType(def.type())) {
        quint64 number = 0;
        // The conversion can fail by itself, as for -1; its error is replaced by one that shows
        // the field's own range, such as 0 to 255.
        try {
            number = value.toUnsigned();
        } catch (const DataSetError&) {
            throw refuse();
        }
        if (number > range.highest)
            throw refuse();
        // Column keeps the narrower unsigned kinds as qint64, so only UInt64 stays unsigned.
        return def.type() == FieldType::UInt64 ? FieldValue(number) : FieldValue(qint64(number));
    }
    qint64 number = 0;
    try {
        number = value.toInteger();
    } catch (const DataSetError&) {
        throw refuse();
    }
    // The sign is tested before the cast, since -1 as quint64 would be huge and fail the upper
    // bound of every signed field.
    if (number < range.lowest || (number >= 0 && quint64(number) > range.highest))
        throw refuse();
    return number;
}

FieldValue fitText(const FieldDef& def, const FieldValue& value, bool cutText) {
    QString text = value.toText();
    if (text.isEmpty())
        return {};
    if (!cutText || def.width() <= 0)
        return text;
    if (def.widthUnit() == TextWidthUnit::Characters) {
        if (text.size() > def.width())
            text.truncate(def.width());
        return text;
    }
    // Three Chinese characters count six bytes, so at width 5 they go to the cut, while at width 6
    // they are kept whole.
    if (Big5Width::of(text) > def.width())
        return Big5Text::cutToBytes(text, def.width());
    return text;
}

} // namespace

FieldValue FieldConversion::fit(const FieldDef& def, const FieldValue& value) {
    return convert(def, value, true);
}

FieldValue FieldConversion::fitKey(const FieldDef& def, const FieldValue& value) {
    return convert(def, value, false);
}

FieldValue FieldConversion::convert(const FieldDef& def, const FieldValue& value, bool cutText) {
    if (value.isNull())
        return {};
    // Must come before the switch, as number, flag and date-time parsing all refuse an empty text.
    // A text of spaces is not empty and goes on.
    if (const QString* text = value.textIfText(); text && text->isEmpty())
        return {};
    try {
        switch (def.type()) {
        case FieldType::Text:
            return fitText(def, value, cutText);
        case FieldType::Float:
            return value.toFloat();
        case FieldType::Boolean:
            return value.toBool();
        case FieldType::DateTime: {
            const QDateTime moment = value.toDateTime();
            // toDateTime raises for unreadable texts but returns a stored date-time as it is, so
            // an invalid one is caught here.
            if (!moment.isValid())
                throw DataSetError(QStringLiteral("「%1」不是有效的日期時間").arg(value.toText()));
            return moment;
        }
        default:
            return fitInteger(def, value);
        }
    } catch (const DataSetError& error) {
        // Errors from FieldValue do not know the field, so its name is added here.
        throw DataSetError(QStringLiteral("欄位 %1：%2").arg(def.name(), error.message()));
    }
}
