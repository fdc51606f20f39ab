#pragma once

#include <stdexcept>
#include <string>

// The service turns down a request: the message goes back to the clerk after the "N" status.
class Refusal : public std::runtime_error {
public:
    explicit Refusal(const std::string& message)
        : std::runtime_error(message) {}
};
