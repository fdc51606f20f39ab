/*
 * Answers questions about ways of paying by scanning one constant table in row order. Button names
 * are unique there but pay-type codes are not, so a search by code can meet several rows: the name
 * lookup takes the first, while the terminal check accepts a match in any of them.
 */
#include "payment/PayMethods.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace {

using Kind = TerminalFrame::CardKind;
using namespace Qt::Literals::StringLiterals;

// "一卡通" and "悠遊卡" post as SmartPay; nothing ever enables them.
constexpr std::array<PayMethod, 9> kMethods{{
    {"BitBtn3"_L1, 5, u"繳費方式：信用卡", false, Kind::CreditCard, true},
    {"BitBtn4"_L1, 7, u"繳費方式：SmartPay", false, Kind::SmartPay, true},
    {"BitBtn5"_L1, 1, u"繳費方式：現金", false, std::nullopt, true},
    {"BitBtn11"_L1, 2, u"繳費方式：支票", true, std::nullopt, true},
    {"BitBtn12"_L1, 8, u"繳費方式：無摺存款", true, std::nullopt, true},
    {"BitBtn13"_L1, 3, u"繳費方式：轉帳", true, std::nullopt, true},
    {"BitBtn14"_L1, 4, u"繳費方式：匯款", true, std::nullopt, true},
    {"BitBtn6"_L1, 7, u"繳費方式：SmartPay", false, std::nullopt, false},
    {"BitBtn7"_L1, 7, u"繳費方式：SmartPay", false, std::nullopt, false},
}};

} // namespace

std::span<const PayMethod> PayMethods::all() {
    return kMethods;
}

const PayMethod& PayMethods::ofButton(const QString& objectName) {
    for (const PayMethod& method : kMethods)
        if (objectName == method.button)
            return method;
    throw std::invalid_argument(QStringLiteral("No way of paying belongs to the button \"%1\"")
                                    .arg(objectName)
                                    .toStdString());
}

// Code 7 stands on three rows with the same text, so the first match serves; rows sharing a code
// must keep their texts alike.
QString PayMethods::nameOf(int payType) {
    for (const PayMethod& method : kMethods)
        if (method.payType == payType)
            return QString::fromUtf16(method.name);
    return {};
}

// 7 gives true through BitBtn4 alone: BitBtn6 and BitBtn7 share the code without a terminal sale,
// so stopping at the first row would depend on table order.
bool PayMethods::paidOnTerminal(int payType) {
    return std::any_of(kMethods.begin(), kMethods.end(), [payType](const PayMethod& method) {
        return method.payType == payType && method.terminalSale;
    });
}
