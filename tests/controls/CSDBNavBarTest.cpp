/*
 * Drives a TCSDBNavBar against an in-memory table and checks its size, captions, colours, enabled
 * buttons and click reports. A test attaches the table with setNDataSource, acts through Click or
 * a real button click, then reads the table's state and the buttons. Which buttons are enabled
 * follows from the table's state, cursor and read-only flag and, with nCtrlData off, from its
 * pending changes. After changing the read-only flag or merging the change log, the tests call
 * UpdateEnable before they read the buttons.
 */
#include "controls/CSDBNavBar.h"

#include "platform/dataset/DataSetError.h"
#include "platform/dataset/MemoryTable.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

// CreateDataSet comes last, once the fields are defined, and leaves an open table without records.
// The caller owns it.
std::unique_ptr<MemoryTable> ruleTable() {
    auto table = std::make_unique<MemoryTable>(QStringLiteral("ClientDataSet1"));
    table->AddField(FieldDef(QStringLiteral("折扣月數"), FieldType::Int32));
    table->AddField(FieldDef(QStringLiteral("折扣"), FieldType::Float));
    table->CreateDataSet();
    return table;
}

// Stores a record with only the months filled; Post ends the insert, so the table is browsing
// again.
void addRule(MemoryTable& table, int months) {
    table.Append();
    table.FieldByName(QStringLiteral("折扣月數")).SetValue(months);
    table.Post();
}

// The enabled buttons as a set, so one comparison shows every button.
TBtnSet enabledButtons(const TCSDBNavBar& bar) {
    // Disabling a widget disables its children too, so a disabled bar gives an empty set whatever
    // the table would allow.
    TBtnSet enabled = 0;
    for (int index = 0; index < 10; ++index)
        if (bar.button(TNBBtn(index))->isEnabled())
            enabled |= nbBit(TNBBtn(index));
    return enabled;
}

constexpr TBtnSet movement = nbBit(NBFirst) | nbBit(NBPrior) | nbBit(NBNext) | nbBit(NBLast);

} // namespace

class CSDBNavBarTest : public QObject {
    Q_OBJECT

private slots:
    void sizesItselfToItsButtons_data() {
        QTest::addColumn<TBtnSet>("visible");
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("lastVisibleAt");
        // Buttons are 75 by 25 with one pixel around the row: ten need 10 * 75 + 2 = 752, and the
        // last starts at 1 + 9 * 75 = 676.
        QTest::newRow("default row") << NBAllButtons << false << QSize(752, 27) << QPoint(676, 1);
        QTest::newRow("add, delete, save, cancel")
            << TBtnSet(nbBit(NBInsert) | nbBit(NBDelete) | nbBit(NBSave) | nbBit(NBCancel)) << false
            << QSize(302, 27) << QPoint(226, 1);
        QTest::newRow("vertical") << NBAllButtons << true << QSize(77, 252) << QPoint(1, 226);
        // Hidden buttons leave no gap: the one visible button stands at (1, 1) and the bar is 75 +
        // 2 by 25 + 2.
        QTest::newRow("first hidden still sizes the bar")
            << TBtnSet(nbBit(NBNext)) << true << QSize(77, 27) << QPoint(1, 1);
    }
    void sizesItselfToItsButtons() {
        QFETCH(TBtnSet, visible);
        QFETCH(bool, vertical);
        QFETCH(QSize, size);
        QFETCH(QPoint, lastVisibleAt);
        TCSDBNavBar bar;
        bar.setNBtnsVisible(visible);
        bar.setNShowVert(vertical);
        QCOMPARE(bar.size(), size);
        // Walks down from the last button to the highest visible one. The loop ends because each
        // data row shows at least one button.
        int last = 9;
        while (!(visible & nbBit(TNBBtn(last))))
            --last;
        QCOMPARE(bar.button(TNBBtn(last))->pos(), lastVisibleAt);
        QCOMPARE(bar.button(TNBBtn(last))->size(), QSize(75, 25));
        bar.resize(500, 500); // the bar keeps fitting its buttons
        QCOMPARE(bar.size(), size);
    }

    void hasDefaultCaptionsAndColours() {
        TCSDBNavBar bar;
        QCOMPARE(bar.button(NBInsert)->text(), QStringLiteral("新增(&I)"));
        QCOMPARE(bar.button(NBRefresh)->text(), QStringLiteral("更新(&R)"));
        QCOMPARE(bar.button(NBSave)->palette().color(QPalette::ButtonText), QColor(Qt::blue));
        QCOMPARE(bar.button(NBCancel)->palette().color(QPalette::ButtonText), QColor(0x80, 0, 0));
        QCOMPARE(bar.button(NBNext)->palette().color(QPalette::ButtonText),
                 bar.palette().color(QPalette::WindowText));
        QFont font = bar.font();
        font.setPointSize(font.pointSize() + 3);
        bar.setFont(font);
        QCOMPARE(bar.button(NBEdit)->font().pointSize(), font.pointSize());
        // A new font must not reset the button's own text colour.
        QCOMPARE(bar.button(NBEdit)->palette().color(QPalette::ButtonText), QColor(Qt::blue));
    }

    void refusesFewerThanTenCaptions() {
        TCSDBNavBar bar;
        QStringList nine;
        for (int line = 1; line <= 9; ++line)
            nine << QStringLiteral("第%1鈕").arg(line);
        try {
            bar.setNBtnsCaption(nine);
            QFAIL("nine lines were taken");
        } catch (const std::exception& error) {
            QCOMPARE(QString::fromUtf8(error.what()),
                     QStringLiteral("nBtnsCaption 最少要有十行！"));
        }
        // The refused list must leave the old captions in place.
        QCOMPARE(bar.button(NBInsert)->text(), QStringLiteral("新增(&I)"));
        // Eleven lines are accepted: the tenth goes to NBRefresh and the eleventh has no button.
        bar.setNBtnsCaption(nine + QStringList{"十", "十一"});
        QCOMPARE(bar.button(NBRefresh)->text(), QStringLiteral("十"));
    }

    void enablesFromTheTable() {
        TCSDBNavBar bar;
        QCOMPARE(enabledButtons(bar), TBtnSet(0)); // no table
        auto table = ruleTable();
        bar.setNDataSource(table.get());
        const TBtnSet browsingEmpty = nbBit(NBInsert) | nbBit(NBEdit) | nbBit(NBRefresh);
        QCOMPARE(enabledButtons(bar), browsingEmpty);

        bar.Click(NBEdit); // edit on an empty table does nothing
        QCOMPARE(table->State(), TableState::Browse);

        bar.Click(NBInsert);
        QCOMPARE(table->State(), TableState::Insert);
        const TBtnSet editing = nbBit(NBInsert) | nbBit(NBDelete) | nbBit(NBSave) |
                                nbBit(NBCancel) | nbBit(NBRefresh) | movement;
        QCOMPARE(enabledButtons(bar), editing);

        // Saving this record and adding another makes two, so after First() there is a record
        // ahead and none behind.
        table->Fields(0).SetValue(12);
        bar.Click(NBSave);
        addRule(*table, 6);
        table->First();
        QCOMPARE(enabledButtons(bar), TBtnSet(NBAllButtons & ~nbBit(NBSave) & ~nbBit(NBCancel) &
                                              ~nbBit(NBFirst) & ~nbBit(NBPrior)));
        bar.Click(NBLast);
        QVERIFY(!bar.button(NBNext)->isEnabled() && bar.button(NBPrior)->isEnabled());

        table->SetReadOnly(true);
        bar.UpdateEnable();
        // The cursor is still on the last record, so just the two backward buttons remain.
        // Read-only turns off refresh as well as the editing buttons.
        QCOMPARE(enabledButtons(bar), TBtnSet(nbBit(NBFirst) | nbBit(NBPrior)));
        bar.setEnabled(false);
        QCOMPARE(enabledButtons(bar), TBtnSet(0));
        table->Close();
        // The table was closed while the bar was disabled; enabling the bar must not bring back
        // the buttons from before.
        bar.setEnabled(true);
        QCOMPARE(enabledButtons(bar), TBtnSet(0));
    }

    void withoutControllingDataOnlyReports() {
        auto table = ruleTable();
        addRule(*table, 12);
        TCSDBNavBar bar;
        bar.setNDataSource(table.get());
        // With nCtrlData off, Click raises OnClick and leaves the table alone, so neither NBInsert
        // nor NBDelete may change the record count or the state checked below.
        bar.setNCtrlData(false);
        QList<TNBBtn> clicked;
        bar.OnClick = [&](TCSDBNavBar* sender, TNBBtn button) {
            QCOMPARE(sender, &bar);
            clicked << button;
        };
        for (TNBBtn button : {NBInsert, NBEdit, NBDelete, NBSave, NBCancel})
            bar.Click(button);
        // The extra parentheses keep the commas of the list from splitting the macro's arguments.
        QCOMPARE(clicked, (QList<TNBBtn>{NBInsert, NBEdit, NBDelete, NBSave, NBCancel}));
        QCOMPARE(table->RecordCount(), 1);
        QCOMPARE(table->State(), TableState::Browse);
        // The stored rule is a change since the last load: pending.
        QVERIFY(bar.button(NBSave)->isEnabled() && !bar.button(NBEdit)->isEnabled());
        table->MergeChangeLog();
        bar.UpdateEnable();
        QVERIFY(!bar.button(NBSave)->isEnabled() && bar.button(NBEdit)->isEnabled());
    }

    void aRefusedActionRaisesNoClick() {
        auto table = ruleTable();
        addRule(*table, 12);
        // The exception stops the delete. The bar reports its text through actionFailed and does
        // not raise OnClick.
        table->BeforeDelete = [](MemoryTable&) { throw DataSetError(QStringLiteral("不可刪除")); };
        TCSDBNavBar bar;
        bar.setNDataSource(table.get());
        int clicks = 0;
        bar.OnClick = [&](TCSDBNavBar*, TNBBtn) { ++clicks; };
        QSignalSpy failed(&bar, &TCSDBNavBar::actionFailed);
        bar.button(NBDelete)->click();
        QCOMPARE(clicks, 0);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("不可刪除"));
        QCOMPARE(table->RecordCount(), 1);
        // click() does nothing on a disabled button, so a count of one also shows that First is
        // still enabled here.
        bar.button(NBFirst)->click();
        QCOMPARE(clicks, 1);
    }
};

QTEST_MAIN(CSDBNavBarTest)
#include "CSDBNavBarTest.moc"
