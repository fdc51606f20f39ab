/*
 * Words the warning for a charged but unposted card sale, with the bill barcode only when there is
 * one.
 */
#include "payment/UnpostedChargeWarning.h"

#include "platform/sys/Money.h"

QString UnpostedChargeWarning(const UnpostedCharge& charge) {
    QString household = QStringLiteral("住戶：") + charge.household;
    if (!charge.barcode.isEmpty())
        household += QStringLiteral("（銷帳條碼：%1）").arg(charge.barcode);
    // "#,###" prints nothing for 0; the clerk should still read an amount.
    const QString amount =
        charge.amount == 0 ? QStringLiteral("0") : Money::formatThousands(charge.amount);
    // Only the caption and reason go through arg(); the household is joined on afterwards, so a
    // percent sign in it stays plain text.
    return QStringLiteral("注意：刷卡機已核准[%1]交易，但這筆款項沒有入帳：%2。\n")
               .arg(charge.caption, charge.reason) +
           household + u'\n' + QStringLiteral("金額：") + amount + QStringLiteral("元\n") +
           QStringLiteral("客戶的卡已經扣款。請先向刷卡機或銀行確認並處理這筆刷卡，"
                          "處理前不可再向客戶收款。");
}
