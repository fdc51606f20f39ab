#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <concepts>
#include <variant>

// One stored value of a table: empty (null) or a whole number, a real, a flag, a date-time or a
// text. Conversions raise DataSetError when the value cannot be read as the asked kind.
class FieldValue {
public:
    FieldValue() = default;
    template <std::integral T> FieldValue(T value) {
        if constexpr (std::same_as<T, bool>)
            m_value = value;
        else if constexpr (std::is_unsigned_v<T> && sizeof(T) == sizeof(quint64))
            m_value = static_cast<quint64>(value);
        else
            m_value = static_cast<qint64>(value);
    }
    template <std::floating_point T>
    FieldValue(T value)
        : m_value(static_cast<double>(value)) {}
    FieldValue(QString text)
        : m_value(std::move(text)) {}
    FieldValue(const char* utf8)
        : m_value(QString::fromUtf8(utf8)) {}
    FieldValue(QDateTime moment)
        : m_value(std::move(moment)) {}

    static FieldValue fromVariant(const QVariant& variant);
    QVariant toVariant() const;

    bool isNull() const { return std::holds_alternative<std::monostate>(m_value); }
    bool isText() const { return std::holds_alternative<QString>(m_value); }
    bool isNumber() const;
    bool isFloat() const { return std::holds_alternative<double>(m_value); }
    const QString* textIfText() const { return std::get_if<QString>(&m_value); }

    // Null reads as 0, false, an invalid date-time and the empty text.
    qint64 toInteger() const; // a real is rounded, halves to the even neighbour
    quint64 toUnsigned() const;
    double toFloat() const;
    bool toBool() const;
    QDateTime toDateTime() const;
    QString toText() const;

    // Orders null first, numbers by value, texts by code point (or ignoring case), then by kind.
    static int compare(const FieldValue& left, const FieldValue& right,
                       Qt::CaseSensitivity textCase = Qt::CaseSensitive);
    friend bool operator==(const FieldValue& left, const FieldValue& right) {
        return left.m_value == right.m_value;
    }

    // How a date-time is written and read as text: date alone when the time is midnight.
    static QString formatDateTime(const QDateTime& moment);
    static QDateTime parseDateTime(const QString& text);

private:
    std::variant<std::monostate, qint64, quint64, double, bool, QDateTime, QString> m_value;
};
