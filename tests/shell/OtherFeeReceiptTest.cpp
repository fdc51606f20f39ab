/*
 * Pays other fees in cash through the window, prints the receipts and checks what is on them. A
 * fixture built without a folder records each receipt as items with text, position and visibility,
 * which the A4 and thermal tests read directly. Built with a folder, it sends the same receipts
 * down the printer path, and the last test reads the text back out of the PDF files. In every test
 * the payment comes first, since the receipts show its items, amounts and remark.
 */
#include "OtherFeeFixture.h"
#include "ReceiptSteps.h"
#include "RecordingReceiptOutput.h"
#include "billing/ManagementFeeSheet.h"
#include "controls/TQComboBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>

namespace {

// Other fees paid in cash by the household in the pickers; receipts go to the recording output,
// or with pdfFolder through the printer path into PDF files there.
struct OtherReceiptFixture : OtherFeeFixture {
    // Stays empty when a PDF folder is given, because the base then gets a null output.
    RecordingReceiptOutput output;

    // The drawer's device path does not exist, so the payments here must succeed without a cash
    // drawer answering.
    explicit OtherReceiptFixture(const QString& pdfFolder = {}, const QByteArray& items = kItems)
        : OtherFeeFixture(
              QStringLiteral("/nonexistent/drawer"), items, pdfFolder.isEmpty() ? &output : nullptr,
              pdfFolder.isEmpty() ? QString()
                                  : QStringLiteral("[Print]\r\nPdfDir=%1\r\n").arg(pdfFolder)) {}

    // Positions count from zero in the grid: {0, 2} ticks items 4 and 9, 300 + 1,200 = 1,500. The
    // text put into Edit7 is the remark the A4 sheet must show. A failed comparison here returns
    // to the test without ending it.
    void payInCash(const QList<int>& ticks) {
        press("BitBtn18");
        for (int position : ticks)
            tick(position);
        tab().TabSheet10->Edit7->setText(QStringLiteral("車位B12"));
        pay(tab().BitBtn5);
        QCOMPARE(dialogs.lastText(), QStringLiteral("交易成功！"));
    }
};

} // namespace

class OtherFeeReceiptTest : public QObject {
    Q_OBJECT

private slots:
    void a4ListsTheTickedItemsWithoutANumber_data() {
        QTest::addColumn<QByteArray>("items");
        QTest::addColumn<QList<int>>("ticks");
        QTest::addColumn<QString>("descriptions");
        QTest::addColumn<QString>("amounts");
        QTest::addColumn<QString>("total");
        // Compared with the form's amount box, which holds bare digits: 1500 there, "1,500 元" on
        // paper.
        QTest::addColumn<int>("amountDue");
        // Item 7 has no fee: it is paid for but takes no line.
        QTest::newRow("three ticked")
            << kItems << QList<int>{0, 1, 2} << "汽車位清潔費\r\n磁扣工本費"
            << "300元\r\n1,200元"
            << "1,500 元" << 1500;
        // The box holds six lines: the sixth sums the items past the fifth, so the lines still
        // add up to the total.
        QByteArray sevenItems = "out=Y\n[";
        // Item n costs n times 100, and the comma is left out before the first so the array stays
        // valid JSON. Seven items make 2,800: five lines of their own come to 1,500, and items 6
        // and 7 share the last line with 600 + 700 = 1,300.
        for (int item = 1; item <= 7; ++item)
            sevenItems += QStringLiteral("%1{\"id\":\"%2\",\"item\":\"項目%2\",\"fee\":\"%3\"}")
                              .arg(item == 1 ? "" : ",")
                              .arg(item)
                              .arg(item * 100)
                              .toUtf8();
        sevenItems += "]";
        QTest::newRow("seven charged: the last line sums the rest")
            << sevenItems << QList<int>{0, 1, 2, 3, 4, 5, 6}
            << "項目1\r\n項目2\r\n項目3\r\n項目4\r\n項目5\r\n其他 2 項"
            << "100元\r\n200元\r\n300元\r\n400元\r\n500元\r\n1,300元"
            << "2,800 元" << 2800;
    }
    void a4ListsTheTickedItemsWithoutANumber() {
        QFETCH(QByteArray, items);
        QFETCH(QList<int>, ticks);
        QFETCH(QString, descriptions);
        QFETCH(QString, amounts);
        QFETCH(QString, total);
        QFETCH(int, amountDue);
        // The empty folder selects the recording output.
        OtherReceiptFixture f({}, items);
        f.payInCash(ticks);
        QTest::mouseClick(f.tab().BitBtn10, Qt::LeftButton);

        QCOMPARE(f.output.receipts.size(), 1);
        const RecordingReceiptOutput::Receipt& sheet = f.output.receipts.front();
        QVERIFY(sheet.previewed);
        QCOMPARE(sheet.text("detailDesc"), descriptions);
        QCOMPARE(sheet.text("detailAmt"), amounts);
        QCOMPARE(sheet.text("MemoTotal"), total);
        QCOMPARE(sheet.text("MemoCommunity"), "翠湖天地");
        // Years on the receipt heads count from 1911: 2026 gives 115. The receipt date below keeps
        // the Western year.
        QCOMPARE(sheet.text("MemoReportHead"), "115年12月費用");
        QCOMPARE(sheet.text("MemoFloorName"), "棟樓別：A棟3樓");
        QCOMPARE(sheet.text("MemoLiveName"), "姓名：王大明");
        QCOMPARE(sheet.text("MemoPayName"), "繳款人/承租人：王大明");
        QCOMPARE(sheet.text("MemoAddrName"), "地址：中正路1號");
        QCOMPARE(sheet.text("MemoRecvDate"), "收款日期：2026年12月15日");
        QCOMPARE(sheet.text("MemoHandName"), "經手人：陳小姐");
        QCOMPARE(sheet.text("MemoNotice"), "請於月底前\r\n繳清");
        QCOMPARE(sheet.text("MemoRemark"), "備註：車位B12");
        // No number and no barcode; one stub per copy.
        QCOMPARE(sheet.text("Memo4"), "編號：");
        // Either form of absence will do: no barcode item at all, or one that is hidden.
        QVERIFY(!sheet.item("BarCode1") || !sheet.item("BarCode1")->visible);
        QCOMPARE(sheet.pages, 1);
        // Copies count from zero, so 2 is the third stub on the single page.
        QCOMPARE(sheet.text("Memo15", 2), "第三聯 住戶收執聯");
        QVERIFY(f.requestsTo(QStringLiteral("app_PrintNo.php")).empty());
        QVERIFY(!f.tab().BitBtn17->isEnabled());
        // Neither paying nor printing clears the amount on the form.
        QCOMPARE(f.amount(), QString::number(amountDue));
    }

    // Fewer copies drop titles from the front: 2 leaves out the company's, 1 leaves the resident's
    // alone. The notice and the codes lengthen just the resident's copy, so with both of them two
    // copies measure 82 and 157 mm.
    void thermalCopies_data() {
        QTest::addColumn<QString>("copies");
        QTest::addColumn<bool>("notice");
        QTest::addColumn<bool>("codes");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QList<double>>("heights"); // 0: the bottom of the taller download code
        const QString company = QStringLiteral("115年其他收費管理公司存查聯");
        const QString committee = QStringLiteral("115年其他收費管委會存查聯");
        const QString resident = QStringLiteral("115年其他收費住戶收執聯");
        QTest::newRow("3, plain") << "3" << false << false
                                  << QStringList{company, committee, resident}
                                  << QList<double>{82, 82, 82};
        QTest::newRow("2, both") << "2" << true << true << QStringList{committee, resident}
                                 << QList<double>{82, 157};
        QTest::newRow("1, notice")
            << "1" << true << false << QStringList{resident} << QList<double>{116};
        QTest::newRow("1, codes") << "1" << false << true << QStringList{resident}
                                  << QList<double>{0};
    }
    void thermalCopies() {
        QFETCH(QString, copies);
        QFETCH(bool, notice);
        QFETCH(bool, codes);
        QFETCH(QStringList, titles);
        QFETCH(QList<double>, heights);
        OtherReceiptFixture f;
        f.payInCash({0, 2});
        printOnThermalPaper(f, copies, notice, codes);

        // Checked before the loop, as a mismatch ends the test here and keeps at(i) within the
        // recorded receipts.
        QCOMPARE(f.output.receipts.size(), titles.size());
        for (qsizetype i = 0; i < titles.size(); ++i) {
            const RecordingReceiptOutput::Receipt& copy = f.output.receipts.at(i);
            QCOMPARE(copy.documentName, titles.at(i));
            QCOMPARE(copy.text("reportHead"), titles.at(i));
            QCOMPARE(copy.text("detailAmt"), "300元\r\n1,200元");
            QCOMPARE(copy.text("total"), "1,500 元");
            QCOMPARE(copy.text("PayType"), "繳費方式：現金");
            QCOMPARE(copy.text("FloorName"), "棟樓別：A棟3樓");
            QCOMPARE(copy.text("HandName"), "經手人：陳小姐");
            QCOMPARE(copy.text("RecvDate"), "繳費日期：2026年12月15日 09:30:00");
            // The resident's copy is the last one in every row, whatever the number of copies.
            const bool resident = i == titles.size() - 1;
            // The notice and the picture must exist on each copy, even where they are hidden;
            // their absence is not accepted as it is for the A4 barcode.
            QCOMPARE(copy.item("Notice")->visible, resident && notice);
            if (resident && notice)
                QCOMPARE(copy.text("Notice"), "請於月底前\r\n繳清");
            QCOMPARE(copy.item("Picture1")->visible, resident && codes);
            // For a height of 0 the expected value comes from the recorded layout itself: the page
            // must end at the picture's lower edge, converted to millimetres.
            const double height = heights.at(i) > 0
                                      ? heights.at(i)
                                      : millimetres(copy.item("Picture1")->rect.bottom());
            // The heights are floating-point results of a conversion, so a hundredth of a
            // millimetre is allowed.
            QVERIFY2(qAbs(copy.pageMillimetres.height() - height) < 0.01,
                     qPrintable(QString::number(copy.pageMillimetres.height())));
        }
    }

    // The real printer path into a PDF folder: the A4 sheet from its preview, then three copies.
    void printedReceiptsArePdfFiles() {
        // Declared before the fixture, so the folder outlives the window that prints into it.
        TemporaryProgramFolder pdfs;
        OtherReceiptFixture f(pdfs.path());
        f.payInCash({0, 2});
        // Has to be set up before the click, because the click is what opens the preview.
        printFromThePreviewWhenItOpens();
        QTest::mouseClick(f.tab().BitBtn10, Qt::LeftButton);
        printOnThermalPaper(f, QStringLiteral("3"), true, false);

        const QDir folder(pdfs.path());
        const QStringList files = folder.entryList({QStringLiteral("*.pdf")}, QDir::Files);
        // One A4 sheet and three thermal copies, each in a file of its own.
        QCOMPARE(files.size(), 4);
        // Needs the pdftotext program on the path; without it the text is empty and the first
        // search fails. All white space is removed because extraction may split lines anywhere, so
        // the expected strings are written without spaces: "1,500 元" is searched as "1,500元".
        const auto textOf = [&folder](const QString& file) {
            QProcess text;
            text.start(QStringLiteral("pdftotext"), {folder.filePath(file), QStringLiteral("-")});
            text.waitForFinished(30000);
            return QString::fromUtf8(text.readAllStandardOutput())
                .remove(QRegularExpression(QStringLiteral("\\s")));
        };
        const QString a4 = textOf(QStringLiteral("收據-0001.pdf"));
        for (const QString expected :
             {"汽車位清潔費", "磁扣工本費", "300元", "1,200元", "1,500元", "第一聯管理公司",
              "第二聯管委會", "第三聯住戶收執聯", "編號："})
            QVERIFY2(a4.contains(expected), qPrintable(expected + u'\n' + a4));
        // The identifier from the service's payment reply must not end up as the receipt's number,
        // which stays blank after its label.
        QVERIFY2(!a4.contains("OTHER1"), qPrintable(a4));
        // The file is named after the copy's document name plus a counter. This copy was printed
        // with the notice, so the notice's last words must be in it.
        const QString resident = textOf(QStringLiteral("115年其他收費住戶收執聯-0001.pdf"));
        for (const QString expected : {"115年其他收費住戶收執聯", "1,200元", "1,500元", "繳清"})
            QVERIFY2(resident.contains(expected), qPrintable(expected + u'\n' + resident));
    }
};

// The test class is declared in a .cpp file, so its generated meta-object code has to be included
// after it, or the program would not link.
QTEST_MAIN(OtherFeeReceiptTest)
#include "OtherFeeReceiptTest.moc"
