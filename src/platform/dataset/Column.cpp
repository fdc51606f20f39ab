/*
 * Keeps one field's values in a typed vector picked at construction, next to a parallel vector of
 * empty marks. Every edit changes both vectors alike, so one row number indexes both. General
 * values are converted by storedAs on the way in and rebuilt by value() on the way out, while
 * comparisons and searches read the typed vector directly where they can. Row numbers are not
 * range-checked here, so callers must pass valid ones.
 */
#include "platform/dataset/Column.h"

namespace {

template <class T> T storedAs(const FieldValue& value) {
    if constexpr (std::is_same_v<T, qint64>)
        return value.toInteger();
    else if constexpr (std::is_same_v<T, quint64>)
        return value.toUnsigned();
    else if constexpr (std::is_same_v<T, double>)
        return value.toFloat();
    else if constexpr (std::is_same_v<T, quint8>)
        return value.toBool() ? 1 : 0;
    else if constexpr (std::is_same_v<T, QDateTime>)
        return value.toDateTime();
    else
        return value.toText();
}

} // namespace

Column::Column(FieldType type) {
    switch (type) {
    case FieldType::UInt64:
        m_data = std::vector<quint64>();
        break;
    case FieldType::Float:
        m_data = std::vector<double>();
        break;
    case FieldType::Boolean:
        m_data = std::vector<quint8>();
        break;
    case FieldType::DateTime:
        m_data = std::vector<QDateTime>();
        break;
    case FieldType::Text:
        m_data = std::vector<QString>();
        break;
    // Int8 to Int64 and UInt8 to UInt32 all fit in a qint64, so they share this vector; only
    // UInt64 needs one of its own.
    default:
        m_data = std::vector<qint64>();
        break;
    }
}

FieldValue Column::value(qsizetype row) const {
    if (isNull(row))
        return {};
    return std::visit(
        [row](const auto& values) -> FieldValue {
            const auto& stored = values[std::size_t(row)];
            // Flags are stored as quint8, so they are turned back into a bool here to come out as
            // a flag and not as a number.
            if constexpr (std::is_same_v<std::decay_t<decltype(stored)>, quint8>)
                return stored != 0;
            else
                return stored;
        },
        m_data);
}

// Goes through the general value, so an empty record gives 0, the text "12" gives 12, and a UInt64
// value too large for qint64 raises DataSetError.
qint64 Column::integerOfOtherKind(qsizetype row) const {
    return value(row).toInteger();
}

double Column::realOfOtherKind(qsizetype row) const {
    return value(row).toFloat();
}

bool Column::flagOfOtherKind(qsizetype row) const {
    return value(row).toBool();
}

void Column::set(qsizetype row, const FieldValue& value) {
    const bool empty = value.isNull();
    m_null[std::size_t(row)] = empty ? 1 : 0;
    std::visit(
        [&](auto& values) {
            using Stored = typename std::decay_t<decltype(values)>::value_type;
            values[std::size_t(row)] = empty ? Stored() : storedAs<Stored>(value);
        },
        m_data);
}

void Column::insert(qsizetype row) {
    m_null.insert(m_null.begin() + row, 1);
    std::visit([row](auto& values) { values.emplace(values.begin() + row); }, m_data);
}

void Column::remove(qsizetype row) {
    m_null.erase(m_null.begin() + row);
    std::visit([row](auto& values) { values.erase(values.begin() + row); }, m_data);
}

void Column::clear() {
    m_null.clear();
    std::visit([](auto& values) { values.clear(); }, m_data);
}

int Column::compare(qsizetype left, qsizetype right) const {
    return std::visit([&](const auto& values) { return compareIn(values, m_null, left, right); },
                      m_data);
}

bool Column::equals(qsizetype row, const FieldValue& key, Qt::CaseSensitivity textCase) const {
    // Two empties match, but an empty never matches a real value, not even the zero stored beneath
    // it.
    if (isNull(row) || key.isNull())
        return isNull(row) && key.isNull();
    if (const auto* values = std::get_if<std::vector<QString>>(&m_data); values && key.isText())
        return (*values)[std::size_t(row)].compare(*key.textIfText(), textCase) == 0;
    // Real keys are left to the general comparison, because toInteger rounds: a key of 2.5 would
    // become 2 and wrongly match a stored 2.
    if (const auto* values = std::get_if<std::vector<qint64>>(&m_data); values && !key.isFloat())
        return (*values)[std::size_t(row)] == key.toInteger();
    return FieldValue::compare(value(row), key, textCase) == 0;
}

qsizetype Column::indexOf(const FieldValue& key, Qt::CaseSensitivity textCase,
                          qsizetype from) const {
    if (const auto* values = std::get_if<std::vector<qint64>>(&m_data);
        values && key.isNumber() && !key.isFloat()) {
        const qint64 wanted = key.toInteger(); // one conversion, then a plain scan
        // The empty mark is still checked after a match, since empty records hold 0 and a search
        // for 0 would otherwise stop at one.
        for (qsizetype row = from; row < size(); ++row)
            if ((*values)[std::size_t(row)] == wanted && !isNull(row))
                return row;
        return -1;
    }
    for (qsizetype row = from; row < size(); ++row)
        if (equals(row, key, textCase))
            return row;
    return -1;
}
