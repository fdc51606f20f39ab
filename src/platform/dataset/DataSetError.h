#pragma once

#include <QString>
#include <stdexcept>

// What a table raises when an operation or a value is refused; the message is meant for the clerk.
class DataSetError : public std::runtime_error {
public:
    explicit DataSetError(const QString& message);

    QString message() const { return QString::fromUtf8(what()); }
};
