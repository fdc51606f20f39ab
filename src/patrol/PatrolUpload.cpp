/*
 * Posts the touches one after another and thins out the caller's list as it goes. An entry is
 * taken and removed, refused and kept, or kept after an exception, and the loop goes on to the
 * next. What is left is then marked as held.
 */
#include "patrol/PatrolUpload.h"

#include "service/ServiceClient.h"
#include "service/SessionInfo.h"

#include <exception>
#include <stdexcept>

namespace {

const QString UploadPath = QStringLiteral("app_setNFC.php");

} // namespace

PatrolUpload::PatrolUpload(const ServiceClient& service, const SessionInfo& session)
    : m_service(service)
    , m_session(session) {}

// "E51234" is 15012404 in decimal and is padded to "0015012404". Ten is a minimum width, so a
// longer number would not be cut. An empty key throws as well.
QString PatrolUpload::placeId(const QString& key) {
    bool isHex = false;
    const qulonglong value = key.toULongLong(&isHex, 16);
    if (!isHex)
        throw std::runtime_error(("巡邏紀錄的代碼不是十六進位數字：" + key).toStdString());
    return QStringLiteral("%1").arg(value, 10, 10, QLatin1Char('0'));
}

FormFields PatrolUpload::fieldsFor(const SessionInfo& session, const PatrolPlaces::Entry& entry) {
    return {{"communityid", session.CommunityId},
            {"companyid", session.CompanyId},
            {"accountid", session.AccountId},
            {"placeid", placeId(entry.key)},
            {"checkTime", entry.checkTime.toString(QStringLiteral("yyyy-MM-dd HH:mm"))}};
}

qsizetype PatrolUpload::UploadPatrolRecords(PatrolPlaces& gt_Place, const Log& log) const {
    // The loop runs over a copy because remove() changes the list meanwhile.
    const QList<PatrolPlaces::Entry> sending = gt_Place.entries();
    for (const PatrolPlaces::Entry& entry : sending) {
        try {
            const ServiceReply reply =
                m_service.ServicePost(UploadPath, fieldsFor(m_session, entry), kComma);
            if (reply.refused()) {
                log(QStringLiteral("巡邏上傳失敗（") + entry.key + QStringLiteral("）：") +
                    reply.message());
                continue;
            }
            log(QStringLiteral("巡邏上傳成功（") + entry.key + QStringLiteral("）：") +
                reply.message());
            // The match covers tag, time and held flag together, so an entry whose time has
            // changed since the copy was made stays.
            gt_Place.remove(entry);
        } catch (const std::exception& error) {
            log(QStringLiteral("出現錯誤：") + QString::fromUtf8(error.what()));
        }
    }
    gt_Place.holdBackAll();
    return gt_Place.size();
}
