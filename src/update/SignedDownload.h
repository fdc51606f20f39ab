#pragma once

#include <QString>

class ServiceClient;
class UpdateSigningKey;

// Fetches a program file from the service together with its signature, published at the same
// address with "&sig=1", and keeps the two side by side ("KestrumN.exe", "KestrumN.exe.sig")
// only when the signature is good. Whatever goes wrong, neither file is left behind.
class SignedDownload {
public:
    // Far above any program file; a larger one is refused before it fills the disk.
    static constexpr qint64 kFileByteLimit = 200LL * 1024 * 1024;

    SignedDownload(const ServiceClient& service, const UpdateSigningKey& key);

    // Empty when the file was fetched and kept; otherwise why not, for the clerk: no file at
    // all (unreachable, an error status, a folder that cannot be written), or one not whole,
    // too large or not signed by us.
    QString fetch(const QString& pathWithQuery, const QString& filePath) const;
    // Empty when the file and the signature kept beside it are ours; otherwise why not.
    QString problemWith(const QString& filePath) const;

private:
    const ServiceClient& m_service;
    const UpdateSigningKey& m_key;
};
