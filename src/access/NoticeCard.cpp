#include "access/NoticeCard.h"

#include "access/ControllerFrame.h"
#include "access/NoticeTable.h"

#include <QRegularExpression>
#include <optional>
#include <stdexcept>

namespace {

const QString FailurePrefix = QStringLiteral("出現錯誤：");

// The card number in decimal. A whole number too long even for 64 bits comes back empty with
// the refusal set, like any other number the controller cannot hold.
std::optional<qint64> cardNumberOf(const QString& text, QString& refusal) {
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]+$"));
    const QString digits = text.trimmed();
    if (digits.isEmpty())
        throw std::runtime_error("卡號是空的");
    if (!wholeNumber.match(digits).hasMatch())
        throw std::runtime_error(
            QStringLiteral("卡號「%1」不是有效的整數").arg(text).toStdString());
    bool fits = false;
    const qint64 number = digits.toLongLong(&fits);
    if (!fits) {
        refusal = FailurePrefix + ControllerFrame::outOfRangeText(QStringLiteral("卡號"), digits);
        return std::nullopt;
    }
    return number;
}

} // namespace

NoticeCard NoticeCard::ofCurrentRow(NoticeTable& notices) {
    NoticeCard card;
    ControllerUser& user = card.user;
    user.userName = notices.FieldByName(NoticeTable::UserName).AsString();
    user.userPwd = notices.FieldByName(NoticeTable::UserPwd).AsString();
    user.voiceKind = int(notices.FieldByName(NoticeTable::VoiceKind).AsInteger());
    user.userId = notices.FieldByName(NoticeTable::UserId).AsInteger();
    const std::optional<qint64> cardNo =
        cardNumberOf(notices.FieldByName(NoticeTable::CardNo).AsString(), card.refusal);
    if (!cardNo)
        return card;
    user.cardNo = *cardNo;
    // A name beyond the list's width is refused whole rather than cut: the resident's record in
    // the controller would otherwise carry a name the service never sent.
    if (user.userName.toUcs4().size() > NoticeTable::UserNameWidth)
        card.refusal =
            FailurePrefix +
            QStringLiteral("姓名超過 %1 個字，未寫入感應主機").arg(NoticeTable::UserNameWidth);
    return card;
}
