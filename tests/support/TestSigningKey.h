#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

// An Ed25519 key pair made for one test, so no private key is ever stored: it signs program
// files as the service's publisher would.
class TestSigningKey {
public:
    TestSigningKey();
    ~TestSigningKey();
    TestSigningKey(const TestSigningKey&) = delete;
    TestSigningKey& operator=(const TestSigningKey&) = delete;

    // The 32 raw bytes of the public key as base64, as [Update] PublicKey takes them.
    QString publicKeyBase64() const;
    // The 64 raw bytes of the signature of data.
    QByteArray sign(const QByteArray& data) const;

private:
    struct Key;
    std::unique_ptr<Key> m_key;
};
