/*
 * Builds a fixed bill reply as a list of fields and joins such lists into a reply body.
 */
#include "support/TestBill.h"

// The amounts agree with each other: (1200 + 100) × 2 periods = 2600. Change one and the others
// must follow. Some fields carry outer spaces, and "#13#10" is literal text, not a line break.
QStringList testBillFields() {
    return {QStringLiteral("Y"),
            QStringLiteral("  棟樓別：A 棟 3 樓"),
            QStringLiteral("  住戶：王小明"),
            QStringLiteral("  地址：中正路100號3樓"),
            QStringLiteral("  坪數：30.5  "),
            QStringLiteral("  管理費：1200 元/月"),
            QStringLiteral("  增減說明：清潔費，垃圾費XX"),
            QStringLiteral("  其他：100 元/月"),
            QStringLiteral("  期  數  ：2"),
            QStringLiteral("  繳費開始：民國107年09月"),
            QStringLiteral("  繳費結束：民國107年10月"),
            QStringLiteral("  應繳管理費：2600 元"),
            QStringLiteral("  ------"),
            QStringLiteral("  經手人：李四"),
            QStringLiteral("1200"),
            QStringLiteral("100"),
            QStringLiteral("2"),
            QStringLiteral("民國107年09月(1個月),民國107年10月(2個月),民國107年11月(3個月)"),
            QStringLiteral("請於期限內繳費#13#10逾期加收違約金"),
            QStringLiteral("3=0.95,12=0.9167"),
            QStringLiteral("  車位：B1-12 "),
            QStringLiteral("  機車：M-3 "),
            QStringLiteral("0"),
            QStringLiteral("45"),
            QStringLiteral("ADDR9")};
}

// The separator is not escaped, so it must not occur in a field. No test bill field holds a
// newline, but a comma would split "3=0.95,12=0.9167" in two.
QByteArray replyBody(const QStringList& fields, QChar separator) {
    return "out=" + fields.join(separator).toUtf8();
}
