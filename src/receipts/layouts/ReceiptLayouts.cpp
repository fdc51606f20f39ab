/*
 * Loads the receipt layouts from the program's resources and sets the address in their download
 * codes. Callers load a layout by name, then pass it the configured address; the layout is changed
 * in place.
 */
#include "receipts/layouts/ReceiptLayouts.h"

#include "platform/report/LayoutReader.h"
#include "platform/sys/IniFile.h"

#include <QFile>
#include <QStringList>
#include <stdexcept>

namespace {

const QString kDownloadCodes[] = {QStringLiteral("Picture1"), QStringLiteral("Picture2")};

} // namespace

const QStringList& ReceiptLayouts::names() {
    static const QStringList all{QStringLiteral("frxReport1"), QStringLiteral("frxReport2"),
                                 QStringLiteral("frxReport3"), QStringLiteral("frxReport4")};
    return all;
}

ReportLayout ReceiptLayouts::load(const QString& name) {
    // Checked first, so a name outside the list never becomes part of a resource path.
    if (!names().contains(name))
        throw std::runtime_error(QStringLiteral("沒有收據版面 %1").arg(name).toStdString());
    return LayoutReader::fromFile(QStringLiteral(":/receipts/layouts/%1.json").arg(name));
}

QString ReceiptLayouts::appAddress(const IniFile& settings) {
    // Trimming turns an entry of blanks into an empty address, which setAppAddress ignores.
    return settings.value(QStringLiteral("Print"), QStringLiteral("AppUrl")).trimmed();
}

void ReceiptLayouts::setAppAddress(ReportLayout& layout, const QString& address) {
    if (address.isEmpty())
        return;
    for (const QString& code : kDownloadCodes) {
        // Skips a code the layout does not have.
        if (layout.hasObject(code))
            layout.setText(code, address);
    }
}
