/*
 * Converts one value between the kinds a field can hold, to and from QVariant and text, and orders
 * two values even when their kinds differ. The conversions visit the stored alternative: null
 * gives zero, false, an empty text or an invalid date-time, and a value with no meaning in the
 * wanted kind raises DataSetError. Text parsing and the rounding of reals sit in the helpers at
 * the top, which the methods call. Date-times are written by formatDateTime and read by
 * parseDateTime.
 */
#include "platform/dataset/FieldValue.h"

#include "platform/dataset/DataSetError.h"

#include <cmath>
#include <limits>

namespace {

// Joins several lambdas into one visitor, so that std::visit calls the one whose parameter matches
// the stored kind.
template <class... Handlers> struct Overloaded : Handlers... { using Handlers::operator()...; };
// Spelt out for clang 14 (the fuzz build), which does not deduce an aggregate's arguments.
template <class... Handlers> Overloaded(Handlers...) -> Overloaded<Handlers...>;

DataSetError notA(const QString& kind, const QString& text) {
    // Both arguments are filled in by a single call, so a "%2" inside the entered text is not
    // mistaken for a placeholder.
    return DataSetError(QStringLiteral("「%1」不是有效的%2").arg(text, kind));
}

qint64 integerFromText(const QString& text) {
    bool ok = false;
    // Base 10 is fixed, so "010" reads as 10, and "0x10" and "1.0" are refused.
    const qint64 number = text.trimmed().toLongLong(&ok, 10);
    if (!ok)
        throw notA(QStringLiteral("整數"), text);
    return number;
}

double floatFromText(const QString& text) {
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok); // C locale: '.' is the decimal point
    if (!ok || !std::isfinite(number))
        throw notA(QStringLiteral("數值"), text);
    return number;
}

bool boolFromText(const QString& text) {
    const QString word = text.trimmed().toLower();
    for (const char* yes : {"true", "t", "yes", "y", "1"})
        if (word == QLatin1String(yes))
            return true;
    for (const char* no : {"false", "f", "no", "n", "0"})
        if (word == QLatin1String(no))
            return false;
    throw notA(QStringLiteral("是非值"), text);
}

qint64 integerFromFloat(double number) {
    const double rounded = std::nearbyint(number); // default rounding: halves to the even neighbour
    // Checked before the cast, which is undefined for a value that qint64 cannot hold. NaN would
    // pass both range comparisons, hence the isfinite test.
    if (!std::isfinite(rounded) || rounded < -9.2233720368547748e18 ||
        rounded >= 9.2233720368547748e18)
        throw DataSetError(QStringLiteral("數值 %1 超出整數範圍").arg(number));
    return static_cast<qint64>(rounded);
}

// Needs only operator<, so it serves numbers, flags and date-times alike.
int threeWay(auto left, auto right) {
    return left < right ? -1 : (right < left ? 1 : 0);
}

// Kind ranks for comparing values of different kinds that are not both numbers.
int kindRank(const FieldValue& value) {
    if (value.isNull())
        return 0;
    if (value.isNumber())
        return 1;
    return value.isText() ? 3 : 2;
}

} // namespace

FieldValue FieldValue::fromVariant(const QVariant& variant) {
    if (variant.isNull() || !variant.isValid())
        return {};
    // Integers of every width are widened to qint64 or quint64, so a short and an int with the
    // same value become the same kind.
    switch (variant.typeId()) {
    case QMetaType::Bool:
        return variant.toBool();
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::SChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return variant.toLongLong();
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return variant.toULongLong();
    case QMetaType::Double:
    case QMetaType::Float:
        return variant.toDouble();
    case QMetaType::QDateTime:
        return variant.toDateTime();
    case QMetaType::QDate:
        // A plain date becomes midnight, which formatDateTime shows without a time.
        return QDateTime(variant.toDate(), QTime(0, 0));
    default:
        return variant.toString();
    }
}

QVariant FieldValue::toVariant() const {
    // The null case needs its own lambda; the generic one handles all the other kinds. The empty
    // QVariant it gives is read back as null by fromVariant.
    return std::visit(Overloaded{[](std::monostate) { return QVariant(); },
                                 [](const auto& value) { return QVariant::fromValue(value); }},
                      m_value);
}

// Flags do not count as numbers, which is why fitInteger refuses them although toInteger would
// give 1 or 0.
bool FieldValue::isNumber() const {
    return std::holds_alternative<qint64>(m_value) || std::holds_alternative<quint64>(m_value) ||
           std::holds_alternative<double>(m_value);
}

qint64 FieldValue::toInteger() const {
    return std::visit(
        Overloaded{[](std::monostate) -> qint64 { return 0; }, [](qint64 value) { return value; },
                   [](quint64 value) -> qint64 {
                       // Tested before the cast, as 9223372036854775808 would otherwise turn into
                       // a negative number.
                       if (value > quint64(std::numeric_limits<qint64>::max()))
                           throw DataSetError(QStringLiteral("數值 %1 超出整數範圍").arg(value));
                       return qint64(value);
                   },
                   [](double value) { return integerFromFloat(value); },
                   [](bool value) -> qint64 { return value ? 1 : 0; },
                   [](const QDateTime& value) -> qint64 {
                       throw notA(QStringLiteral("整數"), formatDateTime(value));
                   },
                   [](const QString& value) { return integerFromText(value); }},
        m_value);
}

quint64 FieldValue::toUnsigned() const {
    if (const quint64* value = std::get_if<quint64>(&m_value))
        return *value;
    // Texts are first read as unsigned, because toInteger would refuse "18446744073709551615".
    // When that fails the text goes on to toInteger, so "-5" is reported as negative and "abc" as
    // no whole number.
    if (const QString* text = std::get_if<QString>(&m_value)) {
        bool ok = false;
        const quint64 number = text->trimmed().toULongLong(&ok, 10);
        if (ok)
            return number;
    }
    const qint64 number = toInteger();
    if (number < 0)
        throw DataSetError(QStringLiteral("數值 %1 不可為負").arg(number));
    return quint64(number);
}

// Whole numbers beyond 2^53 can lose their last digits here, so compare avoids this conversion
// when neither side is a real.
double FieldValue::toFloat() const {
    return std::visit(
        Overloaded{[](std::monostate) { return 0.0; }, [](qint64 value) { return double(value); },
                   [](quint64 value) { return double(value); }, [](double value) { return value; },
                   [](bool value) { return value ? 1.0 : 0.0; },
                   [](const QDateTime& value) -> double {
                       throw notA(QStringLiteral("數值"), formatDateTime(value));
                   },
                   [](const QString& value) { return floatFromText(value); }},
        m_value);
}

// Any number other than zero is true, but a text must be one of the words boolFromText knows: the
// number 2 gives true, while the text "2" raises.
bool FieldValue::toBool() const {
    return std::visit(
        Overloaded{[](std::monostate) { return false; }, [](qint64 value) { return value != 0; },
                   [](quint64 value) { return value != 0; },
                   [](double value) { return value != 0.0; }, [](bool value) { return value; },
                   [](const QDateTime& value) -> bool {
                       throw notA(QStringLiteral("是非值"), formatDateTime(value));
                   },
                   [](const QString& value) { return boolFromText(value); }},
        m_value);
}

// Null gives an invalid date-time without raising, and a stored one is returned unchecked, so
// callers that need a real moment must test isValid(). Other kinds are parsed from their text
// form.
QDateTime FieldValue::toDateTime() const {
    if (isNull())
        return {};
    if (const QDateTime* moment = std::get_if<QDateTime>(&m_value))
        return *moment;
    const QString text = toText();
    const QDateTime moment = parseDateTime(text);
    if (!moment.isValid())
        throw notA(QStringLiteral("日期時間"), text);
    return moment;
}

// Reals are written with up to 15 significant digits, which hides binary rounding: 0.1 + 0.2 gives
// "0.3". From 1e15 on the exponent form appears, as in "1e+15".
QString FieldValue::toText() const {
    return std::visit(Overloaded{[](std::monostate) { return QString(); },
                                 [](qint64 value) { return QString::number(value); },
                                 [](quint64 value) { return QString::number(value); },
                                 [](double value) { return QString::number(value, 'g', 15); },
                                 [](bool value) {
                                     return value ? QStringLiteral("True")
                                                  : QStringLiteral("False");
                                 },
                                 [](const QDateTime& value) { return formatDateTime(value); },
                                 [](const QString& value) { return value; }},
                      m_value);
}

int FieldValue::compare(const FieldValue& left, const FieldValue& right,
                        Qt::CaseSensitivity textCase) {
    if (left.m_value.index() == right.m_value.index()) {
        return std::visit(
            [textCase](const auto& a, const auto& b) -> int {
                using Left = std::decay_t<decltype(a)>;
                // std::visit compiles this lambda for every pair of kinds, so mixed pairs need a
                // branch too, though equal indexes mean they are not reached. Two nulls compare as
                // equal.
                if constexpr (!std::is_same_v<Left, std::decay_t<decltype(b)>> ||
                              std::is_same_v<Left, std::monostate>)
                    return 0;
                else if constexpr (std::is_same_v<Left, QString>)
                    return threeWay(a.compare(b, textCase), 0);
                else
                    return threeWay(a, b);
            },
            left.m_value, right.m_value);
    }
    if (left.isNumber() && right.isNumber()) {
        const bool leftNegative =
            std::holds_alternative<qint64>(left.m_value) && left.toInteger() < 0;
        const bool rightNegative =
            std::holds_alternative<qint64>(right.m_value) && right.toInteger() < 0;
        // Settles a signed against an unsigned number by sign first, since toUnsigned raises for
        // negatives: -1 against an unsigned 5 gives -1 here.
        if (!std::holds_alternative<double>(left.m_value) &&
            !std::holds_alternative<double>(right.m_value) && leftNegative != rightNegative)
            return leftNegative ? -1 : 1;
        // Neither side is negative by now, so both convert to quint64 exactly. As doubles,
        // 9223372036854775807 and 9223372036854775808 would look equal.
        if (!std::holds_alternative<double>(left.m_value) &&
            !std::holds_alternative<double>(right.m_value))
            return threeWay(left.toUnsigned(), right.toUnsigned());
        // With a real on either side both are compared as reals, so 2 comes before 2.5 without
        // being rounded.
        return threeWay(left.toFloat(), right.toFloat());
    }
    // Kinds that cannot be compared by value go by rank alone: the number 5 comes before the text
    // "3", and null before both.
    return threeWay(kindRank(left), kindRank(right));
}

QString FieldValue::formatDateTime(const QDateTime& moment) {
    if (!moment.isValid())
        return {};
    // Midnight stands for a date without a time, so a moment entered as exactly 00:00:00 also
    // shows as the date alone.
    if (moment.time() == QTime(0, 0))
        return moment.toString(QStringLiteral("yyyy/MM/dd"));
    return moment.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

QDateTime FieldValue::parseDateTime(const QString& text) {
    const QString trimmed = text.trimmed();
    // The formats are tried in order and the whole trimmed text must match one. Those without a
    // time give midnight, and one without seconds gives zero seconds.
    for (const char* format : {"yyyy/MM/dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss",
                               "yyyy/MM/dd HH:mm", "yyyy/M/d", "yyyy-MM-dd"}) {
        QDateTime moment = QDateTime::fromString(trimmed, QLatin1String(format));
        if (moment.isValid())
            return moment;
    }
    // An invalid result means that no format matched; toDateTime turns it into an error.
    return {};
}
