#pragma once

#include <string>

// Salted PBKDF2-HMAC-SHA256 password hashes, stored as "pbkdf2-sha256$iterations$salt$hash"
// with salt and hash in hexadecimal. The clear password is never kept.
class PasswordHasher {
public:
    static constexpr int iterations = 60000;

    static std::string hash(const std::string& password);
    static bool verify(const std::string& password, const std::string& stored);

private:
    static std::string derive(const std::string& password, const std::string& salt, int rounds);
};
