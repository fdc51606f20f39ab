/*
 * Prints one sample A4 receipt to a PDF and has external command-line tools judge the result.
 * initTestCase() fills the layout, renders it, prints the file and keeps the barcode rectangles
 * from the renderer's display list. The test slots then only read that shared PDF and those
 * rectangles, so they depend on the setup but not on one another. Each slot passes the file to a
 * tool through run() and compares the text that comes back.
 */
#include "platform/report/ReportPrinter.h"
#include "platform/report/ReportRenderer.h"
#include "receipts/layouts/ReceiptLayouts.h"
#include "receipts/layouts/ReceiptSamples.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs one of the PDF and barcode tools and returns what it wrote, failing the test on error.
QString run(const QString& program, const QStringList& arguments) {
    // A failed start, a crash or a run over 30 seconds gives a placeholder text, which matches
    // none of the expected results. The exit code is not consulted, so a tool that ends by itself
    // with an error still returns whatever it printed.
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        return QStringLiteral("<%1 did not finish>").arg(program);
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

// The printed A4 receipt checked by tools this program does not contain: the barcode must scan,
// the texts must be real text, and the Chinese face must travel inside the file.
class ReceiptPdfTest : public QObject {
    Q_OBJECT

private slots:
    // A failed check here makes Qt Test skip the test slots, so a missing tool is reported once,
    // by name, and not as a string of odd mismatches.
    void initTestCase() {
        for (const char* tool : {"pdftoppm", "pdftotext", "pdffonts", "zbarimg"}) {
            QVERIFY2(
                !QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(),
                qPrintable(
                    QStringLiteral("%1 is missing: run scripts/setup").arg(QLatin1String(tool))));
        }
        QVERIFY(m_folder.isValid());
        ReportLayout layout = ReceiptLayouts::load(QStringLiteral("frxReport1"));
        // The samples go into the layout before the renderer is built from it.
        ReceiptSamples::fillFeeA4(layout);
        const ReportRenderer renderer(layout,
                                      ReceiptSamples::feeRecord(QStringLiteral("20170301")));
        m_pdf =
            ReportPrinter(QString(), m_folder.path()).print(renderer, QStringLiteral("frxReport1"));
        for (const ReportDisplayItem& item : renderer.displayList()) {
            // The rectangles come from the same renderer that was printed, so they give the
            // barcodes' places on the page.
            if (item.name == QLatin1String("BarCode1"))
                m_barcodes.append(item.rect);
        }
    }

    void everyStubsBarcodeScansAsTheGivenBarcode() {
        constexpr double kDotsPerInch = 200;
        // Display list rectangles count 96 units to the inch. At 200 dots per inch, a barcode 96
        // units from the left edge starts at pixel 200.
        constexpr double kDotsPerUnit = kDotsPerInch / 96;
        int stub = 0;
        for (const QRectF& barcode : std::as_const(m_barcodes)) {
            // Each stub's barcode alone, with a quiet zone around it.
            const QRect crop =
                QRectF(barcode.topLeft() * kDotsPerUnit, barcode.size() * kDotsPerUnit)
                    .adjusted(-20, -10, 20, 10)
                    .toAlignedRect();
            const QString image = m_folder.filePath(QStringLiteral("stub%1").arg(++stub));
            // With -singlefile the tool adds ".png" but no page number to the name, which is why
            // the scan below can open exactly that file.
            run(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QString::number(kDotsPerInch), QStringLiteral("-png"),
                 QStringLiteral("-singlefile"), QStringLiteral("-x"), QString::number(crop.x()),
                 QStringLiteral("-y"), QString::number(crop.y()), QStringLiteral("-W"),
                 QString::number(crop.width()), QStringLiteral("-H"),
                 QString::number(crop.height()), m_pdf, image});
            const QString scanned = run(QStringLiteral("zbarimg"),
                                        {QStringLiteral("-q"), image + QStringLiteral(".png")});
            QCOMPARE(scanned.trimmed(), QStringLiteral("CODE-39:20170301"));
        }
        // Without this count an empty barcode list would skip the loop and pass.
        QCOMPARE(stub, 3);
    }

    void textsAreRealText() {
        QString text = run(QStringLiteral("pdftotext"), {m_pdf, QStringLiteral("-")});
        // Text extraction puts blanks and line breaks where the page layout suggests them, so
        // whitespace is removed from the text, and spaces from the labels below, before searching.
        text.remove(QRegularExpression(QStringLiteral("\\s")));
        QVERIFY2(text.contains(QStringLiteral("106年01月～106年03月管理費繳款收據")),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("4,800元")));
        for (const QString& label : ReceiptSamples::copyLabels()) {
            QString compact = label;
            compact.remove(u' ');
            QVERIFY2(text.contains(compact), qPrintable(label));
        }
    }

    void chineseFaceIsEmbedded() {
        const QStringList fonts = run(QStringLiteral("pdffonts"), {m_pdf}).split(u'\n');
        const auto embeddedChinese =
            std::any_of(fonts.cbegin(), fonts.cend(), [](const QString& line) {
                // The expression wants three yes/no columns followed by the object number, which
                // pins the first "yes" to the embedded column. A row ending in "no yes yes 12 0"
                // does not match, as only one flag follows its first "yes".
                return (line.contains(QLatin1String("UMing")) ||
                        line.contains(QLatin1String("MingLiU"))) &&
                       line.contains(QRegularExpression(
                           QStringLiteral("\\byes\\s+(yes|no)\\s+(yes|no)\\s+\\d+")));
            });
        QVERIFY2(embeddedChinese, qPrintable(fonts.join(u'\n')));
    }

private:
    QTemporaryDir m_folder;
    QString m_pdf;
    QList<QRectF> m_barcodes;
};

// Rendering text needs a GUI application object, which this macro creates before running the
// slots.
QTEST_MAIN(ReceiptPdfTest)
#include "ReceiptPdfTest.moc"
