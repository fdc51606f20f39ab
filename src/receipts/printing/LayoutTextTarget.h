/*
 * Lets detail-line code fill a report layout without knowing about it, and tells that code which
 * paper it is filling.
 */
#pragma once

#include "receipts/ReceiptTextTarget.h"

class ReportLayout;

// A report layout as the detail-line code fills it.
class LayoutTextTarget final : public ReceiptTextTarget {
public:
    LayoutTextTarget(ReportLayout& layout, ReceiptPaper paper)
        : m_layout(layout)
        , m_paper(paper) {}

    ReceiptPaper paper() const override { return m_paper; }
    QString objectText(const QString& objectName) const override;
    void setObjectText(const QString& objectName, const QString& text) override;

private:
    // Held by reference: the layout must outlive the target, and each write shows in it at once.
    ReportLayout& m_layout;
    ReceiptPaper m_paper;
};
