#pragma once

#include <QString>
#include <stdexcept>

// The text of the std::runtime_error the call throws; empty when it throws none.
template <typename Call> QString errorOf(Call call) {
    try {
        call();
    } catch (const std::runtime_error& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}
