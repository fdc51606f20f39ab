#pragma once

#include "platform/dataset/FieldType.h"
#include "platform/dataset/FieldValue.h"

#include <variant>
#include <vector>

// The values of one field for every record, stored in the field's own kind (whole numbers, reals,
// flags, date-times or texts) with an empty mark per record. Kept by kind rather than as general
// values so that large tables stay about as small and quick as a plain array of structs.
class Column {
public:
    explicit Column(FieldType type);

    qsizetype size() const { return qsizetype(m_null.size()); }
    bool isNull(qsizetype row) const { return m_null[std::size_t(row)] != 0; }
    FieldValue value(qsizetype row) const;
    // The value must already be of the field's kind (see FieldConversion). Emptying a record
    // stores the kind's zero, as does inserting one.
    void set(qsizetype row, const FieldValue& value);
    void insert(qsizetype row);
    void remove(qsizetype row);
    void clear();

    // Reads without building a general value; empty reads as 0, false and the empty text. An
    // empty record holds its kind's zero (see set and insert), so a read of the field's own kind
    // needs no look at the empty mark. A field read as another kind than its own is the rare
    // case, left to a cold call so that a loop of reads holds no call it expects to make.
    qint64 integer(qsizetype row) const {
        if (const auto* values = std::get_if<std::vector<qint64>>(&m_data)) [[likely]]
            return (*values)[std::size_t(row)];
        return integerOfOtherKind(row);
    }
    double real(qsizetype row) const {
        if (const auto* values = std::get_if<std::vector<double>>(&m_data)) [[likely]]
            return (*values)[std::size_t(row)];
        return realOfOtherKind(row);
    }
    bool flag(qsizetype row) const {
        if (const auto* values = std::get_if<std::vector<quint8>>(&m_data)) [[likely]]
            return (*values)[std::size_t(row)] != 0;
        return flagOfOtherKind(row);
    }
    QString text(qsizetype row) const {
        const QString* stored = storedText(row);
        return stored != nullptr ? *stored : value(row).toText();
    }
    // The stored text of a text column, without a copy; null for other kinds.
    const QString* storedText(qsizetype row) const {
        const auto* values = std::get_if<std::vector<QString>>(&m_data);
        return values == nullptr ? nullptr : &(*values)[std::size_t(row)];
    }

    // Empty first, then by value; texts by code point.
    int compare(qsizetype left, qsizetype right) const;
    // The same order on the stored values of one kind, for sorts that compare a column many
    // times: they choose the kind once (visitValues) instead of once per comparison.
    template <class Values>
    static int compareIn(const Values& values, const std::vector<quint8>& nulls, qsizetype left,
                         qsizetype right) {
        const bool leftNull = nulls[std::size_t(left)] != 0;
        const bool rightNull = nulls[std::size_t(right)] != 0;
        if (leftNull || rightNull)
            return int(rightNull) - int(leftNull);
        const auto& a = values[std::size_t(left)];
        const auto& b = values[std::size_t(right)];
        if constexpr (std::is_same_v<std::decay_t<decltype(a)>, QString>) {
            const int order = a.compare(b);
            return order < 0 ? -1 : (order > 0 ? 1 : 0);
        } else {
            return a < b ? -1 : (b < a ? 1 : 0);
        }
    }
    template <class Visitor> decltype(auto) visitValues(Visitor&& visitor) const {
        return std::visit(std::forward<Visitor>(visitor), m_data);
    }
    const std::vector<quint8>& nullMarks() const { return m_null; }
    // Whether the record holds key, a value of the field's kind.
    bool equals(qsizetype row, const FieldValue& key, Qt::CaseSensitivity textCase) const;
    // The first row from `from` on that holds key; -1 when none does.
    qsizetype indexOf(const FieldValue& key, Qt::CaseSensitivity textCase,
                      qsizetype from = 0) const;

private:
    Q_DECL_COLD_FUNCTION Q_NEVER_INLINE qint64 integerOfOtherKind(qsizetype row) const;
    Q_DECL_COLD_FUNCTION Q_NEVER_INLINE double realOfOtherKind(qsizetype row) const;
    Q_DECL_COLD_FUNCTION Q_NEVER_INLINE bool flagOfOtherKind(qsizetype row) const;

    using Storage = std::variant<std::vector<qint64>, std::vector<quint64>, std::vector<double>,
                                 std::vector<quint8>, std::vector<QDateTime>, std::vector<QString>>;

    std::vector<quint8> m_null;
    Storage m_data;
};
