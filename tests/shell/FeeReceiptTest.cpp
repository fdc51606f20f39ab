/*
 * Pays a management fee at a test counter, prints its receipt and checks the sheet that comes out.
 * The fixture scripts the service's replies and opens the form; a test then queries a bill or
 * household, pays in cash and clicks BitBtn10, which is where the print number is requested. Most
 * checks read the receipts kept by the recording output, together with the requests, the dialogs
 * and the journal. The last test goes through the printer path instead and reads the text back
 * from the PDF.
 */
#include "CounterFixture.h"
#include "ReceiptSteps.h"
#include "RecordingReceiptOutput.h"
#include "billing/HouseholdChoiceBox.h"
#include "billing/ManagementFeeSheet.h"
#include "controls/TQComboBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>

namespace {

const QString kPrintNumberPath = QStringLiteral("app_PrintNo.php");
const QString kBarcode = QStringLiteral("AB12345");

// The counter where household ADDR9 pays in cash as PAY1; print number P0042. Receipts go to
// the recording output, or with onPrinter to the printer the settings name.
struct ReceiptFixture : CounterFixture {
    // The base class is constructed before this member, so at that moment CounterFixture can keep
    // the pointer but must not use the object behind it.
    RecordingReceiptOutput output;

    explicit ReceiptFixture(bool onPrinter = false, const QString& moreSettings = {})
        : CounterFixture(QStringLiteral("/nonexistent/drawer"), {}, onPrinter ? nullptr : &output,
                         moreSettings) {
        // Both replies have the form "out=Y,value". A test that needs another answer scripts the
        // same path again before it clicks, as the refusal test does.
        server.reply(QStringLiteral("pc_managefeepay4_pay.php"), "out=Y,PAY1");
        server.reply(kPrintNumberPath, "out=Y,P0042");
        form->FormShow();
    }

    // The two queries differ in what the receipt may show: only the scanned one gives it a bar
    // code. The remark goes into Edit7 before the payment, and the A4 test expects it in Memo10
    // behind "備註：".
    void payInCash(bool byBarcode = true) {
        if (byBarcode)
            scanBarcode(kBarcode);
        else
            tab().GroupBox4->BitBtn2->click();
        tab().TabSheet10->Edit7->setText(QStringLiteral("附支票影本"));
        pay(tab().BitBtn5);
    }

    size_t printNumberRequests() const { return requestsTo(kPrintNumberPath).size(); }
};

} // namespace

// QTest runs the private slots in the order they are declared and pairs a slot with its _data
// namesake by name, so the two must be renamed together. Each test builds its own fixture, so no
// payment carries over.
class FeeReceiptTest : public QObject {
    Q_OBJECT

private slots:
    void a4ReceiptGetsItsNumberOnce();
    void refusedPrintNumberPrintsNothing();
    void updateInProgressPrintsWithoutAPayment();
    void a4BarcodeOnlyForABarcodeQuery_data();
    void a4BarcodeOnlyForABarcodeQuery();
    void thermalCopies_data();
    void thermalCopies();
    void noCopyCountPrintsNothing();
    void printedReceiptsArePdfFiles();
};

void FeeReceiptTest::a4ReceiptGetsItsNumberOnce() {
    ReceiptFixture f;
    f.output.printFromPreview = true;
    f.payInCash();
    QVERIFY(f.tab().BitBtn17->isEnabled());
    QTest::mouseClick(f.tab().BitBtn10, Qt::LeftButton);

    const std::vector<RecordedRequest> requests = f.requestsTo(kPrintNumberPath);
    QCOMPARE(requests.size(), size_t(1));
    // The whole list is compared, so an extra, missing or reordered field fails the test too.
    QCOMPARE(requests.front().formNames(), QStringList({"communityid", "payID"}));
    QCOMPARE(requests.front().formValue("communityid"), QStringLiteral("C01"));
    QCOMPARE(requests.front().formValue("payID"), QStringLiteral("PAY1"));

    QCOMPARE(f.output.receipts.size(), 1);
    const RecordingReceiptOutput::Receipt& sheet = f.output.receipts.front();
    QVERIFY(sheet.previewed);
    QCOMPARE(sheet.pages, 1);
    QCOMPARE(sheet.text(QStringLiteral("Memo28")), QStringLiteral("P0042"));
    QCOMPARE(sheet.text(QStringLiteral("Memo10")), QStringLiteral("備註：附支票影本"));
    QCOMPARE(sheet.text(QStringLiteral("Memo22")),
             QStringLiteral("請於期限內繳費\r\n逾期加收違約金"));
    // Stubs count from 0 on the sheet but from 1 in receiptField: stub 0 is checked against
    // receipt 1, stub 2 against receipt 3.
    for (int stub = 0; stub < 3; ++stub)
        QCOMPARE(sheet.text(QStringLiteral("Memo15"), stub),
                 f.receiptField(stub + 1, QStringLiteral("ListDesc")));
    // Printing from the preview turns BitBtn17 off, while BitBtn10 stays on for the reprint that
    // follows.
    QVERIFY(!f.tab().BitBtn17->isEnabled());
    QVERIFY(f.tab().BitBtn10->isEnabled());

    // A reprint keeps the number and asks for none.
    QTest::mouseClick(f.tab().BitBtn10, Qt::LeftButton);
    QCOMPARE(f.printNumberRequests(), size_t(1));
    QCOMPARE(f.output.receipts.last().text(QStringLiteral("Memo28")), QStringLiteral("P0042"));

    // Read after the reprint, so the last journal record must still be the accepted request for
    // P0042.
    const JournalRecord record = f.journal().last();
    QCOMPARE(record.entry.operation, JournalOperation::PrintNumber);
    QCOMPARE(record.entry.paymentId, QStringLiteral("PAY1"));
    QCOMPARE(record.outcome, JournalOutcome::Accepted);
    QCOMPARE(record.serviceId, QStringLiteral("P0042"));
}

void FeeReceiptTest::refusedPrintNumberPrintsNothing() {
    ReceiptFixture f;
    // Replaces the fixture's P0042. The text after "out=N," is what the clerk sees in the dialog,
    // word for word.
    f.server.reply(kPrintNumberPath, "out=N,此筆交易已取消");
    f.payInCash();
    QTest::mouseClick(f.tab().BitBtn10, Qt::LeftButton);
    QCOMPARE(f.dialogs.lastText(), QStringLiteral("此筆交易已取消"));
    QVERIFY(f.output.receipts.isEmpty());
    QCOMPARE(f.journal().last().outcome, JournalOutcome::Refused);

    // The clerk may press again, which asks again.
    QTest::mouseClick(f.tab().BitBtn10, Qt::LeftButton);
    QCOMPARE(f.printNumberRequests(), size_t(2));
}

void FeeReceiptTest::updateInProgressPrintsWithoutAPayment() {
    ReceiptFixture f;
    // The path is joined without a separator, so folder.path() has to end in one. Opening the file
    // for writing creates it empty; its presence is enough.
    QFile marker(f.folder.path() + QStringLiteral("InUpdate.ini"));
    QVERIFY(marker.open(QIODevice::WriteOnly));
    f.scanBarcode(kBarcode);
    // Nothing has been paid, so the test enables the button itself; a disabled button would ignore
    // the click. The sheet then carries 99999 in place of a number from the service.
    f.tab().BitBtn10->setEnabled(true);
    QTest::mouseClick(f.tab().BitBtn10, Qt::LeftButton);

    QCOMPARE(f.printNumberRequests(), size_t(0));
    QCOMPARE(f.output.receipts.size(), 1);
    QCOMPARE(f.output.receipts.front().text(QStringLiteral("Memo28")), QStringLiteral("99999"));
}

void FeeReceiptTest::a4BarcodeOnlyForABarcodeQuery_data() {
    QTest::addColumn<bool>("byBarcode");
    QTest::newRow("scanned bill") << true;
    QTest::newRow("picked household") << false;
}

void FeeReceiptTest::a4BarcodeOnlyForABarcodeQuery() {
    QFETCH(bool, byBarcode);
    ReceiptFixture f;
    f.payInCash(byBarcode);
    QTest::mouseClick(f.tab().BitBtn10, Qt::LeftButton);

    const RecordingReceiptOutput::Receipt& sheet = f.output.receipts.front();
    for (int stub = 0; stub < 3; ++stub) {
        const ReportDisplayItem* barcode = sheet.item(QStringLiteral("BarCode1"), stub);
        // The item has to be in the report even when it is hidden, so a picked household gives an
        // invisible bar code, not a missing one.
        QVERIFY(barcode);
        QCOMPARE(barcode->visible, byBarcode);
        if (byBarcode)
            QCOMPARE(barcode->text, kBarcode);
    }
}

// Fewer copies drop titles from the front: 2 leaves committee and resident, 1 leaves the resident
// alone. Notice and codes lengthen just the last sheet, so "3, both" expects 94.5, 94.5 and 169
// mm.
void FeeReceiptTest::thermalCopies_data() {
    QTest::addColumn<QString>("copies");
    QTest::addColumn<bool>("notice");
    QTest::addColumn<bool>("codes");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QList<double>>("heights"); // 0: the bottom of the taller download code
    const QString company = QStringLiteral("107年管理費管理公司存查聯");
    const QString committee = QStringLiteral("107年管理費管委會存查聯");
    const QString resident = QStringLiteral("107年管理費住戶收執聯");
    QTest::newRow("1, plain") << "1" << false << false << QStringList{resident}
                              << QList<double>{94.5};
    QTest::newRow("2, notice") << "2" << true << false << QStringList{committee, resident}
                               << QList<double>{94.5, 128};
    QTest::newRow("3, both") << "3" << true << true << QStringList{company, committee, resident}
                             << QList<double>{94.5, 94.5, 169};
    QTest::newRow("1, codes only")
        << "1" << false << true << QStringList{resident} << QList<double>{0};
}

void FeeReceiptTest::thermalCopies() {
    QFETCH(QString, copies);
    QFETCH(bool, notice);
    QFETCH(bool, codes);
    QFETCH(QStringList, titles);
    QFETCH(QList<double>, heights);
    ReceiptFixture f;
    f.payInCash();
    printOnThermalPaper(f, copies, notice, codes);

    // A wrong number of copies ends the test here, which keeps at(i) below within range.
    QCOMPARE(f.output.receipts.size(), titles.size());
    for (qsizetype i = 0; i < titles.size(); ++i) {
        const RecordingReceiptOutput::Receipt& copy = f.output.receipts.at(i);
        QVERIFY(!copy.previewed);
        QCOMPARE(copy.documentName, titles.at(i));
        QCOMPARE(copy.text(QStringLiteral("reportHead")), titles.at(i));
        QCOMPARE(copy.text(QStringLiteral("printNo")), QStringLiteral("編號：P0042"));
        QCOMPARE(copy.text(QStringLiteral("AddrName")),
                 f.receiptField(3, QStringLiteral("AddrName")).remove(u' '));
        // The resident's copy comes last in every row of the table, whatever the count.
        const bool resident = i == titles.size() - 1;
        QCOMPARE(copy.item(QStringLiteral("Notice"))->visible, resident && notice);
        QCOMPARE(copy.item(QStringLiteral("Picture1"))->visible, resident && codes);
        const ReportDisplayItem* code = copy.item(QStringLiteral("Picture1"));
        // A height of 0 takes the expected value from the drawn code itself: the page must end at
        // the lower edge of Picture1, converted from report units to millimetres.
        const double height = heights.at(i) > 0 ? heights.at(i) : millimetres(code->rect.bottom());
        QVERIFY2(qAbs(copy.pageMillimetres.height() - height) < 0.01,
                 qPrintable(QString::number(copy.pageMillimetres.height())));
    }
    if (codes && !notice) {
        // The codes stand right under the receipt box.
        const RecordingReceiptOutput::Receipt& resident = f.output.receipts.last();
        const QRectF box = resident.item(QStringLiteral("Shape1"))->rect;
        QVERIFY(resident.item(QStringLiteral("readme"))->rect.top() < box.bottom() + 10);
    }
}

// RadioButton4 selects the paper other than A4, and index -1 leaves the copy count without a
// choice. The press must end in an error dialog, not in a default number of copies.
void FeeReceiptTest::noCopyCountPrintsNothing() {
    ReceiptFixture f;
    f.payInCash();
    f.tab().RadioButton4->setChecked(true);
    f.form->TabSheet2()->QComboBox7->setCurrentIndex(-1);
    QTest::mouseClick(f.tab().BitBtn10, Qt::LeftButton);
    QCOMPARE(f.dialogs.shown().back().kind, RecordingDialogs::Kind::GeneralError);
    QVERIFY(f.output.receipts.isEmpty());
}

// The real printer path, into a PDF folder: the A4 sheet from its preview, then the copies.
void FeeReceiptTest::printedReceiptsArePdfFiles() {
    TemporaryProgramFolder pdfs;
    // Passing true gives the form no recording output, so printing follows the settings, here into
    // the PDF folder.
    ReceiptFixture f(true, QStringLiteral("[Print]\r\nPdfDir=%1\r\n").arg(pdfs.path()));
    f.payInCash();

    // Set up before the click because the sheet is already printed when the click returns: the
    // check right after it expects BitBtn17 to be off.
    printFromThePreviewWhenItOpens();
    QTest::mouseClick(f.tab().BitBtn10, Qt::LeftButton);
    QVERIFY(!f.tab().BitBtn17->isEnabled());
    printOnThermalPaper(f, QStringLiteral("3"), true, true);

    const QStringList files =
        QDir(pdfs.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    // One A4 sheet and three thermal copies make four files, each named after its document with a
    // running number.
    QCOMPARE(files.size(), 4);
    QVERIFY(files.contains(QStringLiteral("收據-0001.pdf")));
    QVERIFY(files.contains(QStringLiteral("107年管理費住戶收執聯-0001.pdf")));
    QProcess text;
    // Needs pdftotext on the search path; "-" sends the text to standard output. If the program
    // cannot start, waitForFinished returns false and the test fails.
    text.start(QStringLiteral("pdftotext"),
               {QDir(pdfs.path()).filePath(QStringLiteral("收據-0001.pdf")), QStringLiteral("-")});
    QVERIFY(text.waitForFinished(30000));
    // Vertical copy labels come out a character a line: compare without white space.
    QString a4 = QString::fromUtf8(text.readAllStandardOutput());
    a4.remove(QRegularExpression(QStringLiteral("\\s")));
    // Each expected text is a copy, so its spaces can be removed to match the stripped PDF text.
    for (QString expected : {QStringLiteral("P0042"), QStringLiteral("2,600元"),
                             f.receiptField(1, QStringLiteral("ReportHead")),
                             f.receiptField(1, QStringLiteral("ListDesc")),
                             f.receiptField(2, QStringLiteral("ListDesc")),
                             f.receiptField(3, QStringLiteral("ListDesc"))}) {
        expected.remove(u' ');
        QVERIFY2(a4.contains(expected), qPrintable(expected + u'\n' + a4));
    }
}

// The test class is declared in this source file, so its moc output has to be included here as
// well.
QTEST_MAIN(FeeReceiptTest)
#include "FeeReceiptTest.moc"
