#pragma once

#include "platform/report/ReportRenderer.h"
#include "receipts/printing/ReceiptOutput.h"

// Receipts as a test sees them: what was previewed or printed, in order, with where every object
// landed and the page size. A previewed receipt is "printed" at once when printFromPreview is set.
class RecordingReceiptOutput final : public ReceiptOutput {
public:
    struct Receipt {
        bool previewed = false;
        QString documentName;
        QList<ReportDisplayItem> items;
        QSizeF pageMillimetres;
        int pages = 0;

        const ReportDisplayItem* item(const QString& name, int occurrence = 0) const {
            for (const ReportDisplayItem& candidate : items)
                if (candidate.name == name && occurrence-- == 0)
                    return &candidate;
            return nullptr;
        }
        // The object's final text, or a note that it is missing.
        QString text(const QString& name, int occurrence = 0) const {
            const ReportDisplayItem* found = item(name, occurrence);
            return found ? found->text : QStringLiteral("<no %1>").arg(name);
        }
    };

    bool printFromPreview = false;
    QList<Receipt> receipts;

    void preview(const ReportRenderer& renderer, const std::function<void()>& printed) override {
        record(renderer, {}, true);
        if (printFromPreview)
            printed();
    }
    void print(const ReportRenderer& renderer, const QString& documentName) override {
        record(renderer, documentName, false);
    }

private:
    void record(const ReportRenderer& renderer, const QString& name, bool previewed) {
        receipts.append({previewed, name, renderer.displayList(),
                         renderer.pageSize().size(QPageSize::Millimeter), renderer.pageCount()});
    }
};
