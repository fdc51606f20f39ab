#include "FileUpdateHandler.h"

#include "Refusal.h"
#include "ServiceData.h"
#include "UpdateSigner.h"

FileUpdateHandler::FileUpdateHandler(ServiceData& data)
    : m_data(data) {}

OperationReply FileUpdateHandler::handle(const RequestFields& fields, char separator) {
    const std::string work = fields.choice("work", {"check", "download"});
    const auto fileName = fields.optionalText("fileName", 100);
    const auto file =
        fileName ? m_data.updateFiles.file(*fileName) : m_data.updateFiles.programFile();

    if (work == "download") {
        // A download that fails must fail as HTTP, or the refusal text would be saved as the file.
        if (!file) {
            return OperationReply::failure(404, "找不到更新檔案。");
        }
        if (!fields.has("sig")) {
            return OperationReply::file(file->content);
        }
        fields.choice("sig", {"1"});
        if (m_data.updateSigner == nullptr) {
            return OperationReply::failure(404, "此服務不提供簽章。");
        }
        // As base64 text, the form a publisher can also write by hand.
        return OperationReply::file(
            QByteArray::fromStdString(m_data.updateSigner->sign(file->content))
                .toBase64()
                .toStdString());
    }
    if (!file) {
        throw Refusal("找不到更新檔案 " + fileName.value_or("") + "。");
    }
    bool newer = true;
    if (fields.optionalText("fileTime", 16)) {
        const QDateTime callerTime = fields.dateTime("fileTime", "yyyy-MM-dd HH:mm");
        // The caller knows its file time to the minute only.
        const QDateTime ours =
            QDateTime::fromString(QString::fromStdString(file->modified.substr(0, 16)),
                                  QStringLiteral("yyyy-MM-dd HH:mm"));
        newer = ours > callerTime;
    }
    return newer ? OperationReply::success(separator, {file->modified})
                 : OperationReply::withStatus(separator, "0", {file->modified});
}
