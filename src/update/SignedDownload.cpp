/*
 * Downloads a file, then its signature, and checks the pair as it lies on disk; each failed step
 * ends in the same clean-up, so a caller needs to look at nothing but the returned text.
 */
#include "update/SignedDownload.h"

#include "service/ServiceClient.h"
#include "update/UpdateFiles.h"
#include "update/UpdateSigningKey.h"

#include <QFile>
#include <QFileInfo>

SignedDownload::SignedDownload(const ServiceClient& service, const UpdateSigningKey& key)
    : m_service(service)
    , m_key(key) {}

QString SignedDownload::fetch(const QString& pathWithQuery, const QString& filePath) const {
    const QString name = QFileInfo(filePath).fileName();
    const QString signaturePath = UpdateFiles::signaturePathOf(filePath);
    // Removes whatever is at the two paths, including a file that was there before the call.
    const auto fail = [&](const QString& problem) {
        QFile::remove(filePath);
        QFile::remove(signaturePath);
        return problem;
    };

    const DownloadResult file = m_service.download(pathWithQuery, filePath, kFileByteLimit);
    if (!file.succeeded())
        return fail(QStringLiteral("無法下載 %1：%2").arg(name, file.failure));
    // The parameter is appended with "&", so pathWithQuery must already contain a "?".
    const DownloadResult signature =
        m_service.download(pathWithQuery + QStringLiteral("&sig=1"), signaturePath,
                           UpdateSigningKey::kSignatureByteLimit);
    if (!signature.succeeded())
        return fail(QStringLiteral("服務沒有提供 %1 的簽章：%2").arg(name, signature.failure));
    const QString problem = problemWith(filePath);
    return problem.isEmpty() ? problem : fail(problem);
}

QString SignedDownload::problemWith(const QString& filePath) const {
    return m_key.problemWithSignedFile(filePath);
}
