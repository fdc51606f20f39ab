#include "dayclose/logic/JournalTexts.h"

QString JournalTexts::operation(JournalOperation operation) {
    switch (operation) {
    case JournalOperation::FeePosting:
        return QStringLiteral("管理費入帳");
    case JournalOperation::OtherFeePosting:
        return QStringLiteral("其他費用入帳");
    case JournalOperation::Cancel:
        return QStringLiteral("交易取消");
    case JournalOperation::PrintNumber:
        return QStringLiteral("收據編號");
    case JournalOperation::UnpostedCardCharge:
        return QStringLiteral("刷卡未入帳");
    case JournalOperation::Mark:
        return QStringLiteral("確認標記");
    case JournalOperation::CashCount:
        return QStringLiteral("點鈔");
    case JournalOperation::CountNote:
        return QStringLiteral("點鈔說明");
    case JournalOperation::DrawerKick:
        return QStringLiteral("開錢櫃");
    case JournalOperation::DrawerReason:
        return QStringLiteral("開櫃原因");
    }
    return {};
}

QString JournalTexts::outcome(const JournalRecord& record) {
    const bool accepted = record.outcome == JournalOutcome::Accepted;
    if (record.entry.operation == JournalOperation::Mark)
        return accepted ? QStringLiteral("已入帳") : QStringLiteral("未入帳");
    if (record.entry.operation == JournalOperation::DrawerKick)
        return accepted ? QStringLiteral("已送出") : QStringLiteral("未送出");
    switch (record.outcome) {
    case JournalOutcome::Pending:
        return QStringLiteral("未完成");
    case JournalOutcome::Accepted:
        return QStringLiteral("成功");
    case JournalOutcome::Refused:
        return QStringLiteral("被拒");
    case JournalOutcome::Unknown:
        return QStringLiteral("結果不明");
    case JournalOutcome::Recorded:
        return QStringLiteral("已記錄");
    }
    return {};
}
