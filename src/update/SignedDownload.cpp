#include "update/SignedDownload.h"

#include "service/ServiceClient.h"
#include "update/UpdateFiles.h"
#include "update/UpdateSigningKey.h"

#include <QFile>
#include <QFileInfo>

SignedDownload::SignedDownload(const ServiceClient& service, const UpdateSigningKey& key)
    : m_service(service)
    , m_key(key) {}

SignedDownload::Result SignedDownload::fetch(const QString& pathWithQuery,
                                             const QString& filePath) const {
    const QString signaturePath = UpdateFiles::signaturePathOf(filePath);
    const auto fail = [&](Outcome outcome, const QString& message) {
        QFile::remove(filePath);
        QFile::remove(signaturePath);
        return Result{outcome, message};
    };

    const DownloadResult file = m_service.download(pathWithQuery, filePath, kFileByteLimit);
    if (file.fault == DownloadFault::NoFile)
        return fail(Outcome::NoFile, file.failure);
    if (!file.succeeded())
        return fail(Outcome::Rejected, file.failure);

    const DownloadResult signature =
        m_service.download(pathWithQuery + QStringLiteral("&sig=1"), signaturePath,
                           UpdateSigningKey::kSignatureByteLimit);
    if (!signature.succeeded())
        return fail(Outcome::Rejected, QStringLiteral("服務沒有提供 %1 的簽章：%2")
                                           .arg(QFileInfo(filePath).fileName(), signature.failure));
    const QString problem = problemWith(filePath);
    if (!problem.isEmpty())
        return fail(Outcome::Rejected, problem);
    return {Outcome::Kept, {}};
}

QString SignedDownload::problemWith(const QString& filePath) const {
    return m_key.problemWithSignedFile(filePath);
}
