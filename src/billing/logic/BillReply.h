#pragma once

#include "platform/sys/NameValueList.h"
#include "service/ServiceReply.h"

#include <QStringList>

// The bill query's reply: thirteen display lines worded by the service, the numbers the amount
// due is worked out from, the month choices, the household's month factors and the receipt's
// texts. Number fields raise std::invalid_argument when they hold no number.
class BillReply {
public:
    // The service path that answers with this reply.
    static constexpr auto Path = "pc_managefeepay4_getData.php";
    static constexpr int kDisplayLines = 13;
    static constexpr int kAdjustmentLine = 6; // begins "  增減說明："
    static constexpr int kStartLine = 9;      // "  繳費開始：民國107年09月"
    static constexpr int kEndLine = 10;       // "  繳費結束：民國107年11月"
    static constexpr int kHandlerLine = 13;

    // The month of a period line without its label: "  繳費開始：民國107年09月" gives "107年09月".
    static QString startMonthOf(const QString& startLine);
    static QString endMonthOf(const QString& endLine);

    explicit BillReply(ServiceReply reply)
        : m_reply(std::move(reply)) {}

    bool refused() const { return m_reply.refused(); }
    QString message() const { return m_reply.message(); }
    // Display line 1 to 13; 1 floor, 2 resident, 3 address, 4 area, 13 handler.
    QString line(int number) const { return m_reply.field(number); }

    double feePerMonth() const;         // field 14
    double otherPerMonth() const;       // field 15
    int proposedMonths() const;         // field 16
    QStringList monthChoices() const;   // field 17: entry i stands for i+1 months
    QString footerNotes() const;        // field 18, "#13#10" becoming a line break
    NameValueList monthFactors() const; // field 19, months=factor
    QString parkingLine() const { return m_reply.field(20); }
    QString motorLine() const { return m_reply.field(21); }
    QString monthDiscountText() const { return m_reply.field(22); }
    double monthDiscount() const; // field 22
    int startMonthNumber() const; // field 23
    QString addressId() const { return m_reply.field(24); }

private:
    ServiceReply m_reply;
};
