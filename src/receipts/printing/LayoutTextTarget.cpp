/*
 * Passes the detail-line code's reads and writes straight through to the report layout, by object
 * name.
 */
#include "receipts/printing/LayoutTextTarget.h"

#include "platform/report/ReportLayout.h"

QString LayoutTextTarget::objectText(const QString& objectName) const {
    return m_layout.object(objectName).text;
}

void LayoutTextTarget::setObjectText(const QString& objectName, const QString& text) {
    m_layout.setText(objectName, text);
}
