/*
 * Turns the configured key into raw bytes once, then checks files against it.
 * problemWithSignedFile() reads the signature beside the file and passes it to problemWith(),
 * which brings it to 64 raw bytes, maps the file and lets OpenSSL verify the two. A key that
 * cannot be read does not throw: it leaves m_key empty, and each later check reports that instead
 * of verifying.
 */
#include "update/UpdateSigningKey.h"

#include "platform/sys/IniFile.h"
#include "update/UpdateFiles.h"

#include <QFile>
#include <QFileInfo>
#include <memory>
#include <openssl/evp.h>

namespace {

// The key of our own releases; its private half never leaves the signing machine.
const QString kBuiltInKey = QStringLiteral("HQ4OrzrhqxHZNAzPvZlkupV/T1Zag9hxYIv3VV9HXgI=");

QByteArray strictBase64(const QByteArray& text) {
    // The default decoding skips characters outside the alphabet and could make a key out of
    // damaged text; this option gives nothing instead.
    const auto decoded =
        QByteArray::fromBase64Encoding(text.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? *decoded : QByteArray();
}

// The signature as the service publishes it, raw or as base64 text; empty when it is neither.
// The text may be broken into lines, as the base64 tools write it.
QByteArray rawSignature(const QByteArray& published) {
    // The length decides: exactly 64 bytes are taken as raw, and any other length has to be
    // base64, which needs 88 characters for 64 bytes.
    if (published.size() == UpdateSigningKey::kSignatureBytes)
        return published;
    const QByteArray decoded = strictBase64(published.simplified().replace(' ', QByteArray()));
    return decoded.size() == UpdateSigningKey::kSignatureBytes ? decoded : QByteArray();
}

// True when the signature fits the data; a key OpenSSL rejects or a failed allocation counts as
// not verified.
bool verifies(const QByteArray& key, const QByteArray& signature, const uchar* data, size_t size) {
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> publicKey(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                    reinterpret_cast<const uchar*>(key.constData()),
                                    static_cast<size_t>(key.size())),
        EVP_PKEY_free);
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                          EVP_MD_CTX_free);
    if (!publicKey || !context ||
        EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, publicKey.get()) != 1)
        return false;
    // Ed25519 signs the message whole: a program file of up to 200 MB is mapped, not copied.
    static const uchar empty = 0;
    // An empty file has no mapping, so a pointer to a dummy byte goes with length 0. The call
    // returns 0 for a wrong signature and may return a negative value for an error, so the result
    // is compared with 1.
    return EVP_DigestVerify(context.get(), reinterpret_cast<const uchar*>(signature.constData()),
                            static_cast<size_t>(signature.size()), size > 0 ? data : &empty,
                            size) == 1;
}

} // namespace

UpdateSigningKey UpdateSigningKey::fromSettings(const IniFile& settings) {
    // The built-in key is the default for a missing entry. A malformed entry does not fall back to
    // it, and every file is then refused.
    return UpdateSigningKey(
        settings.value(QStringLiteral("Update"), QStringLiteral("PublicKey"), kBuiltInKey));
}

UpdateSigningKey::UpdateSigningKey(const QString& base64Key) {
    const QByteArray key = strictBase64(base64Key.toLatin1());
    if (key.size() == kKeyBytes)
        m_key = key;
}

QString UpdateSigningKey::problemWith(const QString& filePath, const QByteArray& signature) const {
    const QString name = QFileInfo(filePath).fileName();
    if (m_key.isEmpty())
        return QStringLiteral("設定檔的 [Update] PublicKey 不是 32 位元組金鑰的 base64 文字");
    const QByteArray raw = rawSignature(signature);
    if (raw.isEmpty())
        return QStringLiteral("%1 的簽章格式不對：應為 64 位元組或其 base64 文字").arg(name);
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("無法讀取 %1：%2").arg(name, file.errorString());
    const qint64 size = file.size();
    // Mapping zero bytes fails, so an empty file skips it. The mapping lasts as long as the QFile,
    // which therefore has to live until verifies() returns.
    const uchar* data = size > 0 ? file.map(0, size) : nullptr;
    if (size > 0 && data == nullptr)
        return QStringLiteral("無法讀取 %1：%2").arg(name, file.errorString());
    if (!verifies(m_key, raw, data, static_cast<size_t>(size)))
        return QStringLiteral("%1 的簽章不符：這不是我們簽署的程式檔").arg(name);
    return {};
}

QString UpdateSigningKey::problemWithSignedFile(const QString& filePath) const {
    QFile signature(UpdateFiles::signaturePathOf(filePath));
    if (!signature.open(QIODevice::ReadOnly))
        return QStringLiteral("%1 沒有簽章檔").arg(QFileInfo(filePath).fileName());
    return problemWith(filePath, signature.read(kSignatureByteLimit));
}
