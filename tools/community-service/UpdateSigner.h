#pragma once

#include <string>

// The service's Ed25519 key for the program files it hands out. It lives in a PEM file of the
// data folder, made on the first start and readable by its owner alone; the counter is given the
// public half as [Update] PublicKey.
class UpdateSigner {
public:
    explicit UpdateSigner(const std::string& keyPath);
    ~UpdateSigner();
    UpdateSigner(const UpdateSigner&) = delete;
    UpdateSigner& operator=(const UpdateSigner&) = delete;

    // The 32 raw bytes of the public key as base64.
    std::string publicKeyBase64() const;
    // The 64 raw bytes of the signature of content.
    std::string sign(const std::string& content) const;

private:
    struct Key;
    Key* m_key;
};
