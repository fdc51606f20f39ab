/*
 * Exercises report printing end to end: field text, JSON layouts, line fitting, page breaks,
 * drawing and PDF output. The rendering tests share one path: smallSheet() gives the layout,
 * rows() gives its data, and a ReportRenderer turns both into placed items, which are read back by
 * name and page or sampled as pixels. Layout changes are made before the renderer is built from
 * that layout. Expected positions are worked out here with ReportUnits, so a new size in
 * smallSheet() also changes the numbers that the page-break test relies on.
 */
#include "platform/report/FieldText.h"
#include "platform/report/LayoutReader.h"
#include "platform/report/ReportFonts.h"
#include "platform/report/ReportPrinter.h"
#include "platform/report/ReportRenderer.h"
#include "platform/report/ReportUnits.h"
#include "platform/report/TextLines.h"

#include <QFontInfo>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A small sheet: 100 × 100 mm, 5 mm margins, a 100-unit master band and a 40-unit footer.
ReportLayout smallSheet() {
    // The three kinds of placement matter to the tests below. Master objects are placed once per
    // data row, Note once per page in the footer, and Cut, which belongs to no band, once per page
    // from the top margin. Note has a fixed text where Label and Code have templates, so brackets
    // put into Note are not filled in.
    return LayoutReader::fromJson(R"({
      "name": "sheet", "paperSize": 256,
      "page": {"width": 100, "height": 100, "margins": {"left": 5, "top": 5, "right": 5, "bottom": 5},
               "font": {"family": "細明體", "size": 16}},
      "bands": [
        {"name": "Master", "kind": "masterData", "width": 300, "height": 100, "objects": [
          {"name": "Label", "kind": "text", "left": 10, "top": 20, "width": 200, "height": 18.9,
           "template": "[Name] owes [Amount:#,###]元"},
          {"name": "Code", "kind": "barcode", "left": 10, "top": 40, "width": 193.5, "height": 49,
           "font": {"family": "Arial", "size": 12}, "template": "[Code]"}]},
        {"name": "Footer", "kind": "pageFooter", "width": 300, "height": 40, "objects": [
          {"name": "Note", "kind": "text", "left": 0, "top": 2, "width": 300, "height": 18.9,
           "text": "注意事項："}]}],
      "objects": [
        {"name": "Cut", "kind": "line", "left": 0, "top": 0, "width": 300, "height": 0, "style": "dotted"}]
    })",
                                  QStringLiteral("sheet"));
}

// Rows count from 1, so the third one is 戶3 with 3000 and A3. The amounts are whole thousands,
// which lets the page-break test predict the printed text from the row number alone. A count of 0
// gives no rows.
ReportData rows(int count) {
    ReportData data;
    for (int row = 1; row <= count; ++row) {
        data.rows.append({{QStringLiteral("Name"), QStringLiteral("戶%1").arg(row)},
                          {QStringLiteral("Amount"), QString::number(row * 1000)},
                          {QStringLiteral("Code"), QStringLiteral("A%1").arg(row)}});
    }
    return data;
}

// Returns the reader's complaint, or an empty string when the layout is accepted. The caller looks
// for words in the result, so a layout that is wrongly accepted fails there too.
QString errorOf(const QByteArray& json) {
    try {
        LayoutReader::fromJson(json, QStringLiteral("bad.json"));
    } catch (const std::runtime_error& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

} // namespace

// Qt Test runs each private slot as a test. A slot with a partner ending in _data runs once for
// each row that the partner adds. QFETCH finds a column by the name of its variable, so a column
// and the variable that reads it must be renamed together and keep the same type.
class ReportEngineTest : public QObject {
    Q_OBJECT

private slots:
    void groupsThousands_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("printed");
        QTest::newRow("thousands") << "1500"
                                   << "1,500";
        QTest::newRow("millions") << "1234567"
                                  << "1,234,567";
        QTest::newRow("negative") << "-200"
                                  << "-200";
        QTest::newRow("negative thousands") << "-12000"
                                            << "-12,000";
        QTest::newRow("zero prints nothing") << "0"
                                             << "";
        // A tie goes to the even neighbour: 2.5 prints 2, where rounding half up would give 3.
        QTest::newRow("half to even") << "2.5"
                                      << "2";
        // Rounding comes before grouping: 999.6 becomes 1000 and only then gets its comma.
        QTest::newRow("decimals dropped") << "999.6"
                                          << "1,000";
        QTest::newRow("not a number as it stands") << "abc"
                                                   << "abc";
        // This does parse as a number but is too large for a whole amount, so the text comes back
        // unchanged instead of going through an overflowing conversion.
        QTest::newRow("beyond a whole amount as it stands") << "1e300"
                                                            << "1e300";
        QTest::newRow("infinity as it stands") << "inf"
                                               << "inf";
    }
    void groupsThousands() {
        QFETCH(QString, number);
        QFETCH(QString, printed);
        QCOMPARE(FieldText::grouped(number), printed);
    }

    void fillsFields_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("printed");
        QTest::newRow("field") << "[PlainQty]坪"
                               << "35.2坪";
        QTest::newRow("formatted") << "[TotalAmt:#,###]元"
                                   << "4,800元";
        // An unknown field gives way to nothing, but the text around it still prints.
        QTest::newRow("missing field prints empty") << "[Nothing]元"
                                                    << "元";
        // Without a closing bracket there is no field to look up, so the bracket itself is kept.
        QTest::newRow("unclosed bracket as it stands") << "a[b"
                                                       << "a[b";
        QTest::newRow("plain text") << "合 計"
                                    << "合 計";
    }
    void fillsFields() {
        QFETCH(QString, text);
        QFETCH(QString, printed);
        const ReportFields row{{QStringLiteral("PlainQty"), QStringLiteral("35.2")},
                               {QStringLiteral("TotalAmt"), QStringLiteral("4800")}};
        QCOMPARE(FieldText::expand(text, row), printed);
    }

    void badLayoutFilesSayWhatIsWrong_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("complaint");
        // Only the file name is expected here, which leaves the wording of the parse error free.
        QTest::newRow("not JSON") << QByteArray("{") << "bad.json";
        QTest::newRow("no page size") << QByteArray(R"({"page": {}})") << "頁面";
        QTest::newRow("unknown kind")
            << QByteArray(
                   R"({"page": {"width": 1, "height": 1}, "objects": [{"name": "X", "kind": "blob",
                "left": 0, "top": 0, "width": 1, "height": 1}]})")
            << "blob";
        QTest::newRow("object without a place")
            << QByteArray(
                   R"({"page": {"width": 1, "height": 1}, "objects": [{"name": "Memo1", "kind": "text"}]})")
            << "Memo1";
        QTest::newRow("unknown band")
            << QByteArray(
                   R"({"page": {"width": 1, "height": 1}, "bands": [{"name": "B", "kind": "header",
                "width": 1, "height": 1}]})")
            << "header";
    }
    void badLayoutFilesSayWhatIsWrong() {
        QFETCH(QByteArray, json);
        QFETCH(QString, complaint);
        const QString error = errorOf(json);
        QVERIFY2(error.contains(complaint), qPrintable(error));
        // Each complaint must also name its source, whatever else it says.
        QVERIFY(error.contains(QLatin1String("bad.json")));
    }

    void objectsAreFoundByNameAndChanged() {
        ReportLayout layout = smallSheet();
        // The data row does have a Name, so this text would come out as 戶1 if a fixed text were
        // expanded like a template.
        layout.setText(QStringLiteral("Note"), QStringLiteral("[Name] stays literal"));
        layout.setVisible(QStringLiteral("Code"), false);
        layout.setTop(QStringLiteral("Label"), 30);
        layout.setPageHeightMillimetres(120);
        const ReportRenderer renderer(layout, rows(1));
        QCOMPARE(renderer.item(QStringLiteral("Note")).text,
                 QStringLiteral("[Name] stays literal"));
        // A hidden object can still be looked up; it is only marked as not visible.
        QVERIFY(!renderer.item(QStringLiteral("Code")).visible);
        const double margin = ReportUnits::fromMillimetres(5);
        // The first band starts at the top margin, so the object's new top of 30 is simply added
        // to that margin.
        QCOMPARE(renderer.item(QStringLiteral("Label")).rect.top(), margin + 30);
        QCOMPARE(renderer.pageSize().size(QPageSize::Millimeter), QSizeF(100, 120));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, layout.setText(QStringLiteral("Nope"), {}));
        // One row fills one page, so page index 1 does not exist and the lookup must throw.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, renderer.item(QStringLiteral("Label"), 1));
    }

    void masterBandRepeatsPerRowAndBreaksPagesAboveTheFooter_data() {
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<int>("pages");
        // The area is 90 mm (340.16 units): two bands of 100 fit above a 40-unit footer, three do.
        QTest::newRow("no rows") << 0 << 1;
        // The footer leaves 340.16 - 40 = 300.16 units, so three bands of 100 just fit and a
        // fourth row starts page two. Seven rows split as 3 + 3 + 1.
        QTest::newRow("three rows") << 3 << 1;
        QTest::newRow("four rows") << 4 << 2;
        QTest::newRow("seven rows") << 7 << 3;
    }
    void masterBandRepeatsPerRowAndBreaksPagesAboveTheFooter() {
        QFETCH(int, rowCount);
        QFETCH(int, pages);
        const ReportRenderer renderer(smallSheet(), rows(rowCount));
        QCOMPARE(renderer.pageCount(), pages);
        const double margin = ReportUnits::fromMillimetres(5);
        // The footer hangs from the bottom of the printable area, not below the last band: 18.90 +
        // 340.16 - 40 = 319.06 units from the top of the sheet.
        const double footerTop = margin + ReportUnits::fromMillimetres(90) - 40;
        int row = 0;
        for (const ReportDisplayItem& item : renderer.displayList()) {
            if (item.name == QLatin1String("Label")) {
                QCOMPARE(item.text, QStringLiteral("戶%1 owes %1,000元").arg(row + 1));
                // With three bands a page, the row at index 4 lands on page 4 / 3 = 1 in slot 4 %
                // 3 = 1, so its label starts 100 + 20 units below the margin.
                QCOMPARE(item.page, row / 3);
                QCOMPARE(item.rect.top(), margin + (row % 3) * 100 + 20);
                QVERIFY(item.rect.bottom() <= footerTop);
                ++row;
            }
        }
        // The checks above run only for labels that were found. This count catches missing or
        // surplus ones, and is the only check on labels when there are no rows.
        QCOMPARE(row, rowCount);
        for (int page = 0; page < pages; ++page) {
            // The footer and the page-level line must be on every page, including the single page
            // printed without data.
            QCOMPARE(renderer.item(QStringLiteral("Note"), page).rect.top(), footerTop + 2);
            QCOMPARE(renderer.item(QStringLiteral("Cut"), page).rect.top(), margin);
        }
    }

    void textFitsItsBox_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("pixelHeight");
        QTest::addColumn<QStringList>("lines");
        const QString seven = QStringLiteral("一\n二\n三\n四\n五\n六\n七");
        // These heights pin the line height: six lines but not seven in 113.39, and seven in 126,
        // put it above 16.2 and at most 18 units for a 16-pixel font. Text that does not fit is
        // dropped whole lines at a time.
        QTest::newRow("six of seven lines in 113.39")
            << seven << 300.0 << 113.39 << 16 << seven.split(u'\n').mid(0, 6);
        QTest::newRow("seven lines in 126") << seven << 300.0 << 126.0 << 16 << seven.split(u'\n');
        QTest::newRow("one line in 18.9")
            << QStringLiteral("甲\n乙") << 300.0 << 18.9 << 16 << QStringList{QStringLiteral("甲")};
        QTest::newRow("too low for a line")
            << QStringLiteral("甲") << 300.0 << 16.0 << 16 << QStringList{};
        // A full-width character is 16 wide here, so a second one would need 32 and does not fit
        // in 22.68.
        QTest::newRow("one character a line")
            << QStringLiteral("第一聯") << 22.68 << 166.3 << 16 << QStringList{"第", "一", "聯"};
        // Five full-width characters take 80 of the 83.15 units. Extra padding inside the box
        // would soon push the last one onto a second line, for which 18.9 has no room.
        QTest::newRow("fills its box exactly") << QStringLiteral("注意事項：") << 83.15 << 18.9
                                               << 16 << QStringList{QStringLiteral("注意事項：")};
        // There are no spaces to break at. Three characters take 48 of the 50 units, so the fourth
        // starts a new line.
        QTest::newRow("wraps Chinese anywhere") << QStringLiteral("一二三四五六") << 50.0 << 60.0
                                                << 16 << QStringList{"一二三", "四五六"};
        // A carriage return with its line feed counts as one break, and the blank line between the
        // amounts keeps its place.
        QTest::newRow("empty lines kept") << QStringLiteral("1,500元\r\n\r\n600元") << 80.0 << 60.0
                                          << 16 << QStringList{"1,500元", "", "600元"};
    }
    void textFitsItsBox() {
        QFETCH(QString, text);
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(int, pixelHeight);
        QFETCH(QStringList, lines);
        // The widths and heights in the table hold only for the installed face, so this comes
        // before any text is measured.
        ReportFonts::install();
        const ReportFont font{QStringLiteral("細明體"), pixelHeight, false};
        QCOMPARE(TextLines::fitting(text, font, QSizeF(width, height)), lines);
    }

    void chineseFaceStandsInForMingLiU() {
        ReportFonts::install();
        // QFontInfo tells which family was really matched, whereas QFont would only repeat the
        // name that was asked for.
        const QFontInfo info(ReportFonts::font(QStringLiteral("細明體"), 16, false));
        QVERIFY2(info.family().contains(QLatin1String("MingLiU")) ||
                     info.family().contains(QLatin1String("UMing")),
                 qPrintable(info.family()));
    }

    void hiddenObjectsAreNotDrawn() {
        ReportLayout layout = smallSheet();
        // The rectangle is taken while the object is still visible, and both renderings are then
        // sampled in the same place.
        const QRect barcode =
            ReportRenderer(layout, rows(1)).item(QStringLiteral("Code")).rect.toAlignedRect();
        const auto darkIn = [&](const ReportRenderer& renderer) {
            // At 96 dots per inch one report unit is one pixel, so item rectangles serve as image
            // coordinates unscaled. The barcode's top is 18.9 + 40 = 58.9, which aligns to 58, and
            // the scan runs along pixel row 68, well inside the bars.
            const QImage page = renderer.pageImage(0, 96);
            int dark = 0;
            for (int x = barcode.left(); x < barcode.right(); ++x)
                dark += qGray(page.pixel(x, barcode.top() + 10)) < 128;
            return dark;
        };
        // This comes first to show that the scan does hit bars; without it, a count of 0 for the
        // hidden object would prove nothing.
        QVERIFY(darkIn(ReportRenderer(layout, rows(1))) > 20);
        layout.setVisible(QStringLiteral("Code"), false);
        QCOMPARE(darkIn(ReportRenderer(layout, rows(1))), 0);
    }

    void aValueCode39CannotCarryPrintsNoBars_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("empty") << "";
        // Code 39 has capitals, digits and a few signs, but no lower-case letters and none of #, @
        // or !.
        QTest::newRow("lower case and symbols") << "ab#@!";
    }
    void aValueCode39CannotCarryPrintsNoBars() {
        QFETCH(QString, value);
        ReportData data = rows(1);
        // Replaces the A1 that rows() put in this field.
        data.rows[0].insert(QStringLiteral("Code"), value);
        const ReportRenderer renderer(smallSheet(), data);
        const QRect barcode = renderer.item(QStringLiteral("Code")).rect.toAlignedRect();
        const QImage page = renderer.pageImage(0, 96);
        int dark = 0;
        for (int x = barcode.left(); x < barcode.right(); ++x)
            dark += qGray(page.pixel(x, barcode.top() + 10)) < 128;
        QCOMPARE(dark, 0);
        // The item keeps the value as given, although nothing could be encoded from it.
        QCOMPARE(renderer.item(QStringLiteral("Code")).text, value);
    }

    void printsToNumberedPdfFilesInTheFolder() {
        QTemporaryDir folder;
        // QTemporaryDir makes only the outer folder, so the files can appear only if the printer
        // creates the inner one itself.
        const ReportPrinter printer(QString(), folder.filePath(QStringLiteral("pdf")));
        const ReportRenderer renderer(smallSheet(), rows(4));
        const QString first = printer.print(renderer, QStringLiteral("frxReport2"));
        // The same report name again must get the next number and not overwrite the first file.
        const QString second = printer.print(renderer, QStringLiteral("frxReport2"));
        QCOMPARE(QFileInfo(first).fileName(), QStringLiteral("frxReport2-0001.pdf"));
        QCOMPARE(QFileInfo(second).fileName(), QStringLiteral("frxReport2-0002.pdf"));
        QFile pdf(first);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        // Four rows make two pages. The character after "/Page" is part of each pattern because
        // the page tree's "/Type /Pages" would otherwise be counted as well.
        QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") +
                     bytes.count("/Type /Page "),
                 2);
    }

    void aMissingPrinterIsSaidPlainly() {
        const ReportRenderer renderer(smallSheet(), rows(1));
        try {
            // An empty folder selects real printing, and the named printer must exist; there is no
            // falling back to the default one.
            ReportPrinter(QStringLiteral("No Such Printer 42"), QString())
                .print(renderer, QStringLiteral("x"));
            QFAIL("printing to a printer that does not exist went through");
        } catch (const std::runtime_error& error) {
            QCOMPARE(QString::fromUtf8(error.what()),
                     QStringLiteral("找不到印表機「No Such Printer 42」，無法列印。"));
        }
        // An empty name stands for the default printer, so on a machine that has one the next call
        // could really print. The skip comes after the first check, which holds on any machine.
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this machine has a default printer");
        try {
            ReportPrinter(QString(), QString()).print(renderer, QStringLiteral("x"));
            QFAIL("printing without any printer went through");
        } catch (const std::runtime_error& error) {
            QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("沒有安裝印表機，無法列印。"));
        }
    }
};

// Fonts, images and printing need a GUI application object, which the guiless main would not
// create.
QTEST_MAIN(ReportEngineTest)
#include "ReportEngineTest.moc"
