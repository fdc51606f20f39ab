#pragma once

#include "PrintedCopy.h"
#include "platform/report/ReportLayout.h"
#include "receipts/printing/ReceiptOutput.h"

// Takes the copies the counter prints and keeps their texts, faces and papers instead, so the
// same texts can be drawn bare. The faces come from the layout as designed, by object name.
class CopyRecorder final : public ReceiptOutput {
public:
    explicit CopyRecorder(ReportLayout designed)
        : m_designed(std::move(designed)) {}

    void preview(const ReportRenderer& renderer, const std::function<void()>& printed) override;
    void print(const ReportRenderer& renderer, const QString& documentName) override;

    const QList<PrintedCopy>& copies() const { return m_copies; }
    void clear() { m_copies.clear(); }

private:
    ReportLayout m_designed;
    QList<PrintedCopy> m_copies;
};
