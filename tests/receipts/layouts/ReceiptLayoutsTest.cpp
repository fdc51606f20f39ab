/*
 * Checks the four receipt layouts, two for A4 and two for thermal paper, from their designed
 * measures to the rendered page. A layout is loaded by name, changed by filling texts, hiding
 * objects or laying out a ThermalCopy, and then given to a ReportRenderer with the record's data.
 * The renderer's display list, with each item's page, place, text and visibility, is what most
 * tests compare. A4 layouts hold their receipt in bands repeated for the rows, while thermal
 * layouts have only page objects and print one copy per rendering.
 */
#include "receipts/layouts/ReceiptLayouts.h"

#include "DesignedPlaces.h"
#include "platform/report/ReportRenderer.h"
#include "platform/report/ReportUnits.h"
#include "platform/sys/IniFile.h"
#include "receipts/layouts/ReceiptSamples.h"
#include "receipts/layouts/ThermalCopy.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// The height of the A4 data band, and so the distance from one stub to the next.
constexpr double kStubHeight = 313.7;
const double kA4Margin = ReportUnits::fromMillimetres(10);
const double kThermalMargin = ReportUnits::fromMillimetres(1);

// Places are sums of decimal fractions held in doubles, so they are compared within a thousandth
// of a report unit and not for equality.
bool near(double a, double b) {
    return std::abs(a - b) < 0.001;
}

bool sameRect(const QRectF& a, const QRectF& b) {
    return near(a.left(), b.left()) && near(a.top(), b.top()) && near(a.width(), b.width()) &&
           near(a.height(), b.height());
}

// Gives the kind in the words of the table of designed places, so that a mismatch prints readable
// names.
QString kindName(ReportObjectKind kind) {
    switch (kind) {
    case ReportObjectKind::Text:
        return QStringLiteral("text");
    case ReportObjectKind::Rectangle:
        return QStringLiteral("rectangle");
    case ReportObjectKind::Line:
        return QStringLiteral("line");
    case ReportObjectKind::Barcode:
        return QStringLiteral("barcode");
    case ReportObjectKind::Picture:
        return QStringLiteral("picture");
    }
    return {};
}

// An empty band name stands for the objects placed directly on the page. An unknown band gives an
// empty list, which the caller then reports as a missing object.
QList<ReportObject> objectsOf(const ReportLayout& layout, const QString& bandName) {
    if (bandName.isEmpty())
        return layout.pageObjects;
    for (const ReportBand& band : layout.bands) {
        if (band.name == bandName)
            return band.objects;
    }
    return {};
}

// The barcode's value goes into the record and its visibility into the layout, so a test can hide
// it while its text stays filled. The layout has to be complete before the renderer is built from
// it.
ReportRenderer renderFeeA4(const QString& barcode, bool barcodeShown) {
    ReportLayout layout = ReceiptLayouts::load(QStringLiteral("frxReport1"));
    ReceiptSamples::fillFeeA4(layout);
    layout.setVisible(QStringLiteral("BarCode1"), barcodeShown);
    return ReportRenderer(layout, ReceiptSamples::feeRecord(barcode));
}

} // namespace

class ReceiptLayoutsTest : public QObject {
    Q_OBJECT

private slots:
    // Works in two directions. The first loop finds each designed object in its layout; the second
    // compares the counts, so an object that was added without an entry in the table is noticed
    // too.
    void everyObjectHasItsDesignedKindPlaceAndSize() {
        QHash<QString, int> designedCounts;
        for (const DesignedPlace& designed : kDesignedPlaces) {
            const QString layoutName = QString::fromUtf8(designed.layout);
            const QString bandName = QString::fromUtf8(designed.band);
            // The key is layout and band, for example "frxReport2/" for objects directly on the
            // page, where the band name is empty.
            ++designedCounts[layoutName + u'/' + bandName];
            const ReportLayout layout = ReceiptLayouts::load(layoutName);
            const QList<ReportObject> objects = objectsOf(layout, bandName);
            const auto found =
                std::find_if(objects.cbegin(), objects.cend(), [&](const ReportObject& o) {
                    return o.name == QString::fromUtf8(designed.name);
                });
            // QVERIFY2 leaves the test when the object is missing, so the iterator is not read
            // past the end below.
            QVERIFY2(found != objects.cend(), designed.name);
            QCOMPARE(kindName(found->kind), QString::fromUtf8(designed.kind));
            QVERIFY2(sameRect(found->bounds,
                              QRectF(designed.left, designed.top, designed.width, designed.height)),
                     designed.name);
        }
        for (const QString& layoutName : ReceiptLayouts::names()) {
            const ReportLayout layout = ReceiptLayouts::load(layoutName);
            QCOMPARE(layout.name, layoutName);
            // A layout with no objects on the page has no key in the hash, and value() then gives
            // 0.
            QCOMPARE(layout.pageObjects.size(), designedCounts.value(layoutName + u'/'));
            for (const ReportBand& band : layout.bands)
                QCOMPARE(band.objects.size(), designedCounts.value(layoutName + u'/' + band.name));
        }
    }

    void pagesAndBands_data() {
        QTest::addColumn<QString>("layoutName");
        QTest::addColumn<QSizeF>("pageMillimetres");
        QTest::addColumn<double>("margin");
        QTest::addColumn<int>("paperCode");
        // The size is in millimetres. Paper code 9 goes with the A4 rows and 256 with the thermal
        // rows, whose page length differs from layout to layout.
        QTest::newRow("A4 management fee") << "frxReport1" << QSizeF(210, 297) << 10.0 << 9;
        QTest::newRow("thermal management fee") << "frxReport2" << QSizeF(72, 169) << 1.0 << 256;
        QTest::newRow("A4 other fees") << "frxReport3" << QSizeF(210, 297) << 10.0 << 9;
        QTest::newRow("thermal other fees") << "frxReport4" << QSizeF(72, 157) << 1.0 << 256;
    }
    void pagesAndBands() {
        QFETCH(QString, layoutName);
        QFETCH(QSizeF, pageMillimetres);
        QFETCH(double, margin);
        QFETCH(int, paperCode);
        const ReportLayout layout = ReceiptLayouts::load(layoutName);
        QCOMPARE(layout.pageSizeMillimetres, pageMillimetres);
        QCOMPARE(layout.marginsMillimetres, QMarginsF(margin, margin, margin, margin));
        QCOMPARE(layout.paperSizeCode, paperCode);
        // The code separates the two papers: A4 has exactly a data band and a page footer, thermal
        // paper has no band at all.
        if (paperCode == 9) {
            QCOMPARE(layout.bands.size(), 2);
            // The band is as wide as the page between its margins: 210 - 2 × 10 = 190 mm, which is
            // 718.11 units at 96 to the inch.
            QVERIFY(sameRect(QRectF(QPointF(), layout.band(ReportBandKind::MasterData)->size),
                             QRectF(0, 0, 718.11, 313.7)));
            QVERIFY(sameRect(QRectF(QPointF(), layout.band(ReportBandKind::PageFooter)->size),
                             QRectF(0, 0, 718.11, 105.83)));
        } else {
            QVERIFY(layout.bands.isEmpty());
        }
    }

    // The fit is exact: three stubs of 313.7 and the footer of 105.83 make 1046.93 units, the same
    // as the 277 mm between the margins. A taller band would no longer leave room for all of them
    // on one page.
    void a4SheetCarriesThreeStubsAndTheFooterOnOnePage() {
        const ReportRenderer renderer = renderFeeA4(ReceiptSamples::kBarcode, true);
        QCOMPARE(renderer.pageCount(), 1);
        // A freshly loaded layout supplies the designed bounds, measured from the band's own
        // corner.
        const ReportLayout layout = ReceiptLayouts::load(QStringLiteral("frxReport1"));
        for (const ReportObject& object : layout.band(ReportBandKind::MasterData)->objects) {
            QList<ReportDisplayItem> stubs;
            // The display list repeats an object for each row of data, so the three items with one
            // name are its three stubs, from top to bottom.
            for (const ReportDisplayItem& item : renderer.displayList()) {
                if (item.name == object.name)
                    stubs.append(item);
            }
            QCOMPARE(stubs.size(), 3);
            for (int stub = 0; stub < 3; ++stub) {
                QCOMPARE(stubs.at(stub).page, 0);
                QVERIFY2(
                    sameRect(stubs.at(stub).rect,
                             object.bounds.translated(kA4Margin, kA4Margin + stub * kStubHeight)),
                    qPrintable(object.name));
            }
        }
        // The footer is placed from the bottom margin upwards and not after the last stub, so its
        // top is 287 mm less its own height.
        const double footerTop = ReportUnits::fromMillimetres(297 - 10) - 105.83;
        QVERIFY(sameRect(renderer.item(QStringLiteral("Memo18")).rect,
                         QRectF(kA4Margin + 11.34, footerTop + 2.34, 83.15, 18.9)));
        // The last stub's cut line lies above the footer.
        const ReportDisplayItem* lastCut = nullptr;
        // The pointer is overwritten at each match and so ends on the last Line3 in the list, the
        // one of the third stub.
        for (const ReportDisplayItem& item : renderer.displayList()) {
            if (item.name == QLatin1String("Line3"))
                lastCut = &item;
        }
        QVERIFY(lastCut->rect.top() < footerTop);
    }

    void stubsPrintTheirRowsAndTheSharedTexts() {
        const ReportRenderer renderer = renderFeeA4(ReceiptSamples::kBarcode, true);
        QStringList labels;
        for (const ReportDisplayItem& item : renderer.displayList()) {
            // The label is broken into single characters when it is laid out; joining its lines
            // gives back text that can be compared.
            if (item.name == QLatin1String("Memo15"))
                labels.append(item.lines.join(QString()));
            // The checks inside this loop run for each stub, since these texts must be the same on
            // the three copies.
            if (item.name == QLatin1String("Memo5"))
                QCOMPARE(item.text, QStringLiteral("4,800元"));
            if (item.name == QLatin1String("Memo21"))
                QCOMPARE(item.text, ReceiptSamples::kTitle);
            if (item.name == QLatin1String("Memo29"))
                QCOMPARE(item.text, QStringLiteral("35.2坪"));
            if (item.name == QLatin1String("Memo28"))
                QCOMPARE(item.text, QStringLiteral("00042"));
        }
        // The copy label stands one character a line down the narrow right-hand column.
        QCOMPARE(labels,
                 QStringList({QStringLiteral("第一聯管理公司"), QStringLiteral("第二聯管委會"),
                              QStringLiteral("第三聯住戶收執聯")}));
        const ReportDisplayItem& column = renderer.item(QStringLiteral("Memo15"));
        QCOMPARE(column.lines.first(), QStringLiteral("第"));
        // The first stub's label has seven characters, one to a line. The other two have six and
        // eight, so this item has to be the first stub's.
        QCOMPARE(column.lines.size(), 7);
    }

    void barcodeShownOnlyForAHouseholdQueriedByBarcode_data() {
        QTest::addColumn<bool>("shown");
        QTest::newRow("queried by barcode") << true;
        QTest::newRow("picked by building") << false;
    }
    // Hiding must change what is drawn and nothing else, so the barcode's text is checked in both
    // cases.
    void barcodeShownOnlyForAHouseholdQueriedByBarcode() {
        QFETCH(bool, shown);
        const ReportRenderer renderer = renderFeeA4(QStringLiteral("20170301"), shown);
        const ReportDisplayItem& barcode = renderer.item(QStringLiteral("BarCode1"));
        QCOMPARE(barcode.visible, shown);
        QCOMPARE(barcode.text, QStringLiteral("20170301"));
        // The bars come out dark where they are shown and not at all where hidden.
        const QImage page = renderer.pageImage(0, 96);
        // The lowest 20 units are left out, so the count covers the upper part of the barcode.
        const QRect bars = barcode.rect.adjusted(0, 0, 0, -20).toAlignedRect();
        int dark = 0;
        // Bars run from top to bottom, so every fourth row is enough, but each column is read so
        // that a narrow bar is not stepped over.
        for (int y = bars.top(); y < bars.bottom(); y += 4) {
            for (int x = bars.left(); x < bars.right(); ++x)
                dark += qGray(page.pixel(x, y)) < 128;
        }
        // Works both ways: a shown barcode needs more than 100 dark pixels, and a hidden one must
        // stay at 100 or fewer.
        QCOMPARE(dark > 100, shown);
    }

    void a4DetailColumnShowsSixLinesAndNotASeventh_data() {
        QTest::addColumn<QString>("layoutName");
        QTest::newRow("management fee") << "frxReport1";
        QTest::newRow("other fees") << "frxReport3";
    }
    void a4DetailColumnShowsSixLinesAndNotASeventh() {
        QFETCH(QString, layoutName);
        ReportLayout layout = ReceiptLayouts::load(layoutName);
        // Seven different lines show which one is dropped: the column has to keep the first six in
        // order.
        const QStringList seven{QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"),
                                QStringLiteral("四"), QStringLiteral("五"), QStringLiteral("六"),
                                QStringLiteral("七")};
        // The text is set on the layout itself and not through the record, so the test depends
        // only on the height of the box.
        layout.setText(QStringLiteral("detailDesc"), seven.join(u'\n'));
        layout.setText(QStringLiteral("detailAmt"),
                       QStringLiteral("1元\n2元\n3元\n4元\n5元\n6元\n7元"));
        const ReportRenderer renderer(layout, ReceiptSamples::feeRecord(QString()));
        // The renderer leaves out lines that do not fit the box; a seventh line must not be
        // squeezed in or printed below it.
        QCOMPARE(renderer.item(QStringLiteral("detailDesc")).lines, seven.mid(0, 6));
        QCOMPARE(renderer.item(QStringLiteral("detailAmt")).lines.size(), 6);
    }

    void otherFeeStubsPrintWhatPostingWrote() {
        ReportLayout layout = ReceiptLayouts::load(QStringLiteral("frxReport3"));
        ReceiptSamples::fillOtherFeeA4(layout);
        // The data here are the copies of the other fee receipt, one row to a stub, in place of
        // the fee record used by the A4 fee tests.
        const ReportRenderer renderer(layout, ReceiptSamples::otherFeeCopies());
        QCOMPARE(renderer.pageCount(), 1);
        QCOMPARE(renderer.item(QStringLiteral("MemoTotal")).text, QStringLiteral("1,500 元"));
        QCOMPARE(renderer.item(QStringLiteral("Memo2")).text, QStringLiteral("統　　編："));
        QVERIFY(!renderer.item(QStringLiteral("BarCode1")).visible);
        int stubs = 0;
        for (const ReportDisplayItem& item : renderer.displayList())
            stubs += item.name == QLatin1String("Memo15") && item.page == 0;
        QCOMPARE(stubs, 3);
    }

    void thermalCopiesComeInOrderWithTheirTitles_data() {
        QTest::addColumn<int>("receipt");
        QTest::addColumn<QString>("copyValue");
        QTest::addColumn<QStringList>("titles");
        // The enum travels through the data table as a plain int and is cast back in the test.
        const auto fee = static_cast<int>(ThermalCopy::Receipt::ManagementFee);
        const auto other = static_cast<int>(ThermalCopy::Receipt::OtherFee);
        // Fewer copies are dropped from the front of the order company, committee, resident. One
        // copy is therefore the resident's, and two are the committee's and the resident's.
        QTest::newRow("fee, one copy") << fee << "1" << QStringList{"106年管理費住戶收執聯"};
        QTest::newRow("fee, two copies")
            << fee << "2" << QStringList{"106年管理費管委會存查聯", "106年管理費住戶收執聯"};
        QTest::newRow("fee, three copies")
            << fee << "3"
            << QStringList{"106年管理費管理公司存查聯", "106年管理費管委會存查聯",
                           "106年管理費住戶收執聯"};
        QTest::newRow("other fees, three copies")
            << other << "3"
            << QStringList{"106年其他收費管理公司存查聯", "106年其他收費管委會存查聯",
                           "106年其他收費住戶收執聯"};
    }
    void thermalCopiesComeInOrderWithTheirTitles() {
        QFETCH(int, receipt);
        QFETCH(QString, copyValue);
        QFETCH(QStringList, titles);
        // The first text is the year that begins each title; the two flags for notice and download
        // codes are off, as they do not affect titles.
        const QList<ThermalCopy> copies =
            ThermalCopy::plan(static_cast<ThermalCopy::Receipt>(receipt), QStringLiteral("106"),
                              copyValue, false, false);
        QStringList printed;
        for (const ThermalCopy& copy : copies) {
            // The same layout serves for both kinds of receipt, because the title comes from the
            // copy. Empty data are enough: a thermal layout has no bands, so its objects are
            // printed without a row.
            const ReportRenderer renderer(
                copy.laidOut(ReceiptLayouts::load(QStringLiteral("frxReport2"))), ReportData{});
            printed.append(renderer.item(QStringLiteral("reportHead")).text);
        }
        QCOMPARE(printed, titles);
    }

    void copyValueOutsideOneToThreeIsRefused_data() {
        QTest::addColumn<QString>("copyValue");
        // An empty text must be refused and not taken as one copy, so a choice that was never made
        // cannot print.
        QTest::newRow("none chosen") << "";
        QTest::newRow("four") << "4";
        QTest::newRow("zero") << "0";
    }
    void copyValueOutsideOneToThreeIsRefused() {
        QFETCH(QString, copyValue);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 ThermalCopy::plan(ThermalCopy::Receipt::ManagementFee,
                                                   QStringLiteral("106"), copyValue, true, true));
    }

    void thermalPageHeightsFollowNoticeAndCodes_data() {
        QTest::addColumn<QString>("layoutName");
        QTest::addColumn<bool>("notice");
        QTest::addColumn<bool>("codes");
        QTest::addColumn<double>("staffHeight");
        QTest::addColumn<double>("residentHeight");
        // Only the resident's copy grows. For the management fee the notice adds 33.5 mm (94.5 to
        // 128) and the codes another 41 (128 to 169), which is the full designed length.
        QTest::newRow("fee, plain") << "frxReport2" << false << false << 94.5 << 94.5;
        QTest::newRow("fee, notice") << "frxReport2" << true << false << 94.5 << 128.0;
        QTest::newRow("fee, both") << "frxReport2" << true << true << 94.5 << 169.0;
        // The same steps for other fees: 82 mm, then 34 more for the notice, then 41 more for the
        // codes, which gives 157.
        QTest::newRow("other, plain") << "frxReport4" << false << false << 82.0 << 82.0;
        QTest::newRow("other, notice") << "frxReport4" << true << false << 82.0 << 116.0;
        QTest::newRow("other, both") << "frxReport4" << true << true << 82.0 << 157.0;
    }
    void thermalPageHeightsFollowNoticeAndCodes() {
        QFETCH(QString, layoutName);
        QFETCH(bool, notice);
        QFETCH(bool, codes);
        QFETCH(double, staffHeight);
        QFETCH(double, residentHeight);
        const auto receipt = layoutName == QLatin1String("frxReport2")
                                 ? ThermalCopy::Receipt::ManagementFee
                                 : ThermalCopy::Receipt::OtherFee;
        // Three copies are planned so that staff copies are there to be checked beside the
        // resident's.
        const QList<ThermalCopy> copies =
            ThermalCopy::plan(receipt, QStringLiteral("107"), QStringLiteral("3"), notice, codes);
        const ReportLayout designed = ReceiptLayouts::load(layoutName);
        for (qsizetype index = 0; index < copies.size(); ++index) {
            // Each copy is laid out from the same designed layout, so laying one out may not
            // change the design for the next.
            const ReportLayout layout = copies.at(index).laidOut(designed);
            // The resident's copy comes last in the plan.
            const bool resident = index == copies.size() - 1;
            QCOMPARE(layout.pageSizeMillimetres,
                     QSizeF(72, resident ? residentHeight : staffHeight));
            const ReportRenderer renderer(layout, ReportData{});
            // The renderer's page must take over the shortened height, or the thermal paper would
            // run on to the designed length.
            QCOMPARE(renderer.pageSize().size(QPageSize::Millimeter).height(),
                     resident ? residentHeight : staffHeight);
            // Staff copies hide the notice and the codes even when both are switched on.
            QCOMPARE(renderer.item(QStringLiteral("Notice")).visible, resident && notice);
            QCOMPARE(renderer.item(QStringLiteral("ShapeNotice")).visible, resident && notice);
            QCOMPARE(renderer.item(QStringLiteral("Picture1")).visible, resident && codes);
            QCOMPARE(renderer.item(QStringLiteral("readme")).visible, resident && codes);
            // With the notice or nothing added the download block keeps its designed place.
            QVERIFY(sameRect(layout.object(QStringLiteral("readme")).bounds,
                             designed.object(QStringLiteral("readme")).bounds));
        }
    }

    void codesAloneMoveUpUnderTheReceiptBox_data() {
        QTest::addColumn<QString>("layoutName");
        QTest::addColumn<double>("readmeTop");
        // The expected top is 6 + 342.05 = 348.05 units for the management fee; for other fees it
        // is 8 + 294.8 = 302.8.
        QTest::newRow("management fee") << "frxReport2" << 2 * 3 + 342.05;
        QTest::newRow("other fees") << "frxReport4" << 2 * 4 + 294.8;
    }
    void codesAloneMoveUpUnderTheReceiptBox() {
        QFETCH(QString, layoutName);
        QFETCH(double, readmeTop);
        const auto receipt = layoutName == QLatin1String("frxReport2")
                                 ? ThermalCopy::Receipt::ManagementFee
                                 : ThermalCopy::Receipt::OtherFee;
        // One copy with the notice off and the codes on; a plan of one copy holds just the
        // resident's, so first() is the one that carries the codes.
        const ThermalCopy resident =
            ThermalCopy::plan(receipt, QStringLiteral("107"), QStringLiteral("1"), false, true)
                .first();
        const ReportLayout layout = resident.laidOut(ReceiptLayouts::load(layoutName));
        QVERIFY(near(layout.object(QStringLiteral("readme")).bounds.top(), readmeTop));
        // The whole block has to move as one: Picture2 keeps 34.02 units below the top of the
        // readme text, and Picture1 stands 8.4 higher than Picture2.
        QVERIFY(
            near(layout.object(QStringLiteral("Picture1")).bounds.top(), readmeTop + 34.02 - 8.4));
        QVERIFY(near(layout.object(QStringLiteral("Picture2")).bounds.top(), readmeTop + 34.02));
        // The page ends at the foot of the Android code, counted from the paper's top edge.
        const double codeFoot = kThermalMargin + readmeTop + 34.02 - 8.4 + 135;
        // The comparison is within a thousandth of a unit, so a page height rounded to tenths of a
        // millimetre would fail.
        QVERIFY(near(ReportUnits::fromMillimetres(layout.pageSizeMillimetres.height()), codeFoot));
        const ReportRenderer renderer(layout, ReportData{});
        QVERIFY(renderer.item(QStringLiteral("Picture1")).visible);
        // The notice is off, and the space it would have taken is what the block has moved up
        // into.
        QVERIFY(!renderer.item(QStringLiteral("Notice")).visible);
    }

    void downloadCodesCarryTheAppAddressFromTheSettings() {
        ReportLayout layout = ReceiptLayouts::load(QStringLiteral("frxReport4"));
        ReceiptLayouts::setAppAddress(layout, QStringLiteral("https://residents.example.org/app"));
        QCOMPARE(layout.object(QStringLiteral("Picture1")).text,
                 QStringLiteral("https://residents.example.org/app"));
        QCOMPARE(layout.object(QStringLiteral("Picture2")).text,
                 QStringLiteral("https://residents.example.org/app"));
        // An empty address is ignored, so both codes keep the one that was set before and never
        // turn into empty codes.
        ReceiptLayouts::setAppAddress(layout, QString());
        QCOMPARE(layout.object(QStringLiteral("Picture1")).text,
                 QStringLiteral("https://residents.example.org/app"));
    }

    void appAddressComesFromThePrintSettings() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("RvMAuto.ini"));
        IniFile settings(path);
        // A missing key gives empty text and no error, which setAppAddress then leaves without
        // effect.
        QCOMPARE(ReceiptLayouts::appAddress(settings), QString());
        // The value is set on the IniFile object and read back from it, without a save in between.
        // The spaces around the address must be gone, since they would otherwise end up inside the
        // codes.
        settings.setValue(QStringLiteral("Print"), QStringLiteral("AppUrl"),
                          QStringLiteral(" https://residents.example.org/app "));
        QCOMPARE(ReceiptLayouts::appAddress(settings),
                 QStringLiteral("https://residents.example.org/app"));
    }

    // An unknown name must throw; an empty layout in its place would print a blank receipt.
    void unknownLayoutIsRefused() {
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 ReceiptLayouts::load(QStringLiteral("frxReport9")));
    }
};

// Fonts and page images need an application object, so this main creates one, unlike the
// application-less main of the record tests.
QTEST_MAIN(ReceiptLayoutsTest)
#include "ReceiptLayoutsTest.moc"
