#pragma once

#include <QByteArray>
#include <QString>

class IniFile;

// The public half of the Ed25519 key that signs every program file the service hands out. Only
// a file with a valid signature of this key is kept or started.
class UpdateSigningKey {
public:
    static constexpr qsizetype kKeyBytes = 32;
    static constexpr qsizetype kSignatureBytes = 64;
    // Room for the signature as base64 text with line breaks; more is not a signature.
    static constexpr qint64 kSignatureByteLimit = 4096;

    // [Update] PublicKey (base64 of the 32 raw bytes) for an office that runs its own service,
    // the key built into the program otherwise.
    static UpdateSigningKey fromSettings(const IniFile& settings);
    explicit UpdateSigningKey(const QString& base64Key);

    // Empty when signature, as 64 raw bytes or as their base64 text, is this key's signature of
    // the whole file at filePath; otherwise why not, for the clerk.
    QString problemWith(const QString& filePath, const QByteArray& signature) const;
    // The same for the signature kept beside the file ("KestrumN.exe.sig").
    QString problemWithSignedFile(const QString& filePath) const;

private:
    QByteArray m_key; // the 32 raw bytes; empty when the setting did not hold a key
};
