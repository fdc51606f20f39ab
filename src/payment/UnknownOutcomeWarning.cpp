/*
 * Joins the failure's own text and, on the next line, the advice that fits the operation.
 */
#include "payment/UnknownOutcomeWarning.h"

namespace {

// There is no default label, so a compiler that checks enum switches can report an operation added
// without a case here.
QString consequence(JournalOperation operation) {
    switch (operation) {
    case JournalOperation::FeePosting:
    case JournalOperation::OtherFeePosting:
        return QStringLiteral("注意：這筆繳費可能已經入帳，結果不明。請先向系統查詢確認，"
                              "確認未入帳前不可重新收款。");
    case JournalOperation::Cancel:
        return QStringLiteral("注意：這筆交易取消可能已經生效，結果不明。請先向系統查詢確認，"
                              "再決定是否重新取消。");
    case JournalOperation::UnpostedCardCharge:
        return QStringLiteral(
            "注意：客戶的卡已經扣款，這筆款項沒有入帳。請先向刷卡機或銀行確認並處理。");
    case JournalOperation::PrintNumber:
        return QStringLiteral("注意：收據編號可能已經取得，結果不明。請先向系統查詢確認，"
                              "再重新列印。");
    case JournalOperation::Mark:
    case JournalOperation::CashCount:
    case JournalOperation::CountNote:
    case JournalOperation::DrawerKick:
    case JournalOperation::DrawerReason:
        break; // nothing sent, nothing unknown
    }
    // Empty for the operations that send nothing: the finished warning is then the failure text
    // followed by a bare line break.
    return {};
}

} // namespace

QString UnknownOutcomeWarning(JournalOperation operation, const QString& failure) {
    return failure + u'\n' + consequence(operation);
}
