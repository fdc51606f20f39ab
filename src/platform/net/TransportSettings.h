#pragma once

#include <QString>
#include <chrono>

struct TransportSettings {
    // An extra PEM file of trusted CAs, added to the system's; verification is never switched off.
    QString extraCaFile;
    std::chrono::milliseconds connectTimeout{std::chrono::seconds(10)};
    std::chrono::milliseconds totalTimeout{std::chrono::seconds(30)};
};
