/*
 * Stores one patrol touch after checking the account's access and company, the tag number and the
 * time. A touch that is already stored is refused.
 */
#include "PatrolUploadHandler.h"

#include "Refusal.h"
#include "ServiceData.h"

#include <QString>

PatrolUploadHandler::PatrolUploadHandler(ServiceData& data)
    : m_data(data) {}

OperationReply PatrolUploadHandler::handle(const RequestFields& fields, char separator) {
    const std::int64_t communityId = fields.id("communityid");
    const std::int64_t companyId = fields.id("companyid");
    const auto account = m_data.accounts.requireAccess(fields.id("accountid"), communityId);
    if (account.companyId != companyId) {
        throw Refusal("公司編號與帳號不符。");
    }
    // Ten digits: the reader's tag type and id, three bytes, written in decimal.
    const std::string placeText = fields.text("placeid", 10);
    const auto place = fields.integer("placeid", 0, 0xFFFFFF);
    // Checked on the text because leading zeros vanish in the number.
    if (placeText.size() != 10) {
        throw Refusal("欄位 placeid 必須是 10 位數字。");
    }
    const QDateTime checked = fields.dateTime("checkTime", "yyyy-MM-dd HH:mm");
    // Formatting the parsed time again gives contains and add one spelling; two touches of a place
    // within the same minute count as one.
    const std::string checkTime =
        checked.toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString();
    if (m_data.patrol.contains(communityId, place, checkTime)) {
        throw Refusal("此筆巡邏紀錄已經上傳過。");
    }
    m_data.patrol.add(communityId, account.id, place, checkTime, m_data.nowText());
    // Shows the number as six hexadecimal digits: 0000662316 becomes 0A1B2C.
    const QString tag = QStringLiteral("%1").arg(place, 6, 16, QLatin1Char('0')).toUpper();
    return OperationReply::success(
        separator, {"已登錄 " + tag.toStdString() + " 於 " + checkTime + " 的巡邏紀錄"});
}
