/*
 * Lays down the fields of the notice list, fills them from a service reply and works out the voice
 * kind of each row. fillFrom() has to run before applyVoiceKinds(), which reads the notice fields
 * of the rows already in the table.
 */
#include "access/NoticeTable.h"

#include "service/FillFromJsonArray.h"

const QString NoticeTable::UserId = QStringLiteral("UserId");
const QString NoticeTable::CardNo = QStringLiteral("CardNo");
const QString NoticeTable::UserName = QStringLiteral("UserName");
const QString NoticeTable::VoiceKind = QStringLiteral("VoiceKind");
const QString NoticeTable::UserPwd = QStringLiteral("UserPwd");
const QString NoticeTable::id = QStringLiteral("id");
const QString NoticeTable::Notify1 = QStringLiteral("Notify1");
const QString NoticeTable::Notify2 = QStringLiteral("Notify2");
const QString NoticeTable::Notify3 = QStringLiteral("Notify3");
const QString NoticeTable::remark = QStringLiteral("remark");

namespace {

constexpr int RemarkWidth = 255;
// Counts UserId to Notify3; a further service field has to raise it and be added ahead of the
// remark.
constexpr int ServiceFieldCount = 9; // every field but the remark comes from the service

} // namespace

NoticeTable::NoticeTable(QObject* parent)
    : MemoryTable(QStringLiteral("fd_Notify_"), parent) {
    // The notice list is a memory table: its grid shows no sort marks.
    SetKind(TableKind::MemTable);
    // A user ID beyond four bytes is kept as sent, so that its delivery can say so.
    AddField(FieldDef(UserId, FieldType::Int64, QStringLiteral("帳號")));
    // The card number is kept as text so that NoticeCard can judge it: an empty or non-numeric one
    // stops the check, while one too long for 64 bits becomes the row's remark.
    AddField(FieldDef::text(CardNo, 0, TextWidthUnit::Characters, QStringLiteral("卡號")));
    AddField(FieldDef::text(UserName, 0, TextWidthUnit::Characters, QStringLiteral("姓名")));
    AddField(FieldDef(VoiceKind, FieldType::UInt8, QStringLiteral("語音")));
    AddField(FieldDef::text(UserPwd, 0, TextWidthUnit::Characters, QStringLiteral("密碼")));
    AddField(FieldDef(id, FieldType::Int64));
    AddField(FieldDef(Notify1, FieldType::UInt16));
    AddField(FieldDef(Notify2, FieldType::UInt16));
    AddField(FieldDef(Notify3, FieldType::UInt16));
    AddField(
        FieldDef::text(remark, RemarkWidth, TextWidthUnit::Characters, QStringLiteral("備註")));
}

void NoticeTable::fillFrom(const ServiceReply& reply) {
    FillFromJsonArray(reply, *this, ServiceFieldCount);
}

void NoticeTable::applyVoiceKinds() {
    const int voiceField = FieldIndex(VoiceKind);
    // The entry at kind - 1 belongs to that kind, so the order of the three fields decides which
    // voice is chosen.
    const int noticeFields[] = {FieldIndex(Notify1), FieldIndex(Notify2), FieldIndex(Notify3)};
    for (First(); !Eof(); Next()) {
        // The lowest kind whose field is not 0 wins: with 0, 1, 1 the row gets 2 and the break
        // skips the third field. When all three are 0, VoiceKind keeps the value it had.
        for (int kind = 1; kind <= 3; ++kind) {
            if (Fields(noticeFields[kind - 1]).AsInteger() != 0) {
                Edit();
                Fields(voiceField).SetValue(qint64(kind));
                Post();
                break;
            }
        }
    }
}
