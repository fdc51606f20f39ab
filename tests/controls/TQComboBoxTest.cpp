/*
 * Checks an editable combo box whose entries carry parallel lists of value codes and search texts.
 * Typed text is matched against those lists when the focus leaves the box, so the Form helper
 * supplies an active window and a second field to move to. Its order of use is fill, type, leave,
 * after which the chosen index and text are read. Tests that need no focus work on a bare
 * TQComboBox.
 */
#include "controls/TQComboBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <stdexcept>
#include <tuple>

namespace {

// The offscreen screen has one fixed size, so the tests choose the height the box sees.
class BoxOnScreen : public TQComboBox {
public:
    // Hides QWidget::height() in this type, so box->height means the pretended screen height and
    // not the size of the box.
    int height = 768;

protected:
    int screenHeight() const override { return height; }
};

// A shown, active window holding the box and a second field that takes the focus away.
struct Form {
    QWidget window;
    // Both fields are created without a parent; the layout gives them to the window, which deletes
    // them.
    BoxOnScreen* box = new BoxOnScreen;
    QLineEdit* next = new QLineEdit;

    Form() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        layout->addWidget(next);
        window.show();
        window.activateWindow();
        // Focus moves only inside the active window; the checks of the focus say when not.
        std::ignore = QTest::qWaitForWindowActive(&window);
    }

    // Items go in before the values, because setNValues builds the search texts from the items
    // present and leaves them alone when the counts differ.
    void fill(const QStringList& items, const QStringList& values) {
        box->clear();
        box->addItems(items);
        box->setNValues(values);
    }

    // Chinese text cannot be typed key by key; it arrives as an input method's commit.
    void type(const QString& text) {
        box->setFocus();
        box->lineEdit()->clear();
        // A single character outside ASCII sends the whole text as one commit. Empty text counts
        // as ASCII, so no key is pressed and the box stays cleared.
        bool ascii = true;
        for (const QChar character : text)
            ascii = ascii && character.unicode() < 0x80;
        if (ascii) {
            QTest::keyClicks(box, text);
            return;
        }
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(box, &commit);
    }

    void leave() {
        next->setFocus();
        // If the focus did not move, no matching would take place and later checks would fail for
        // a misleading reason.
        QVERIFY(next->hasFocus());
    }
};

// Each text starts with its own value code, which is what lets the search text be derived by
// removing the code. Items and values belong together by position.
const QStringList CopyItems{QStringLiteral("1 住戶收執聯"),
                            QStringLiteral("2 管委會存查/住戶收執聯"),
                            QStringLiteral("3 管理公司/管委會/住戶")};
const QStringList CopyValues{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};

} // namespace

class QComboBoxTest : public QObject {
    Q_OBJECT

private slots:
    void defaultsAndPropertiesByName() {
        TQComboBox box;
        QCOMPARE(box.property("nHaveLike").toBool(), true);
        QCOMPARE(box.property("nHaveUse").toBool(), true);
        QCOMPARE(box.property("nCtrlIme").toBool(), false);
        QCOMPARE(box.property("nCtrlLike").toBool(), false);
        QCOMPARE(box.property("nUseItem").toBool(), false);
        QCOMPARE(box.property("nDropDownWidth").toInt(), 0);
        QCOMPARE(box.nParamType(), CommonVar::ptString);
        QCOMPARE(box.charCase(), CommonVar::ecUpperCase);
        QVERIFY(box.nValues().isEmpty());
        QVERIFY(box.nSearchV().isEmpty());
        QVERIFY(box.nNextLabel() == nullptr);

        // setProperty returns true just for a declared property that accepts the value, so these
        // lines also prove that the enum properties can be set from their key names.
        QVERIFY(box.setProperty("nParamType", QStringLiteral("ptDate")));
        QVERIFY(box.setProperty("CharCase", QStringLiteral("ecNormal")));
        QVERIFY(box.setProperty("nTermSQL", QStringLiteral("a.id = :id")));
        QVERIFY(box.setProperty("nDropDownWidth", 200));
        QCOMPARE(box.nParamType(), CommonVar::ptDate);
        QCOMPARE(box.charCase(), CommonVar::ecNormal);
        QCOMPARE(box.nTermSQL(), QStringLiteral("a.id = :id"));
        QCOMPARE(box.nDropDownWidth(), 200);

        box.addItems(CopyItems);
        // Assigning by name has to build the search texts just as the setter does: "1 住戶收執聯"
        // without its code "1" and the space leaves 住戶收執聯.
        QVERIFY(box.setProperty("nValues", CopyValues));
        QCOMPARE(box.nValues(), CopyValues);
        QCOMPARE(box.property("nSearchV").toStringList().value(0), QStringLiteral("住戶收執聯"));
    }

    // Values are tried first, then shown texts, then search texts. For "7 A" and "A" with codes 7
    // and 8, typing "A" equals the first entry's search text but the second entry's shown text, so
    // index 1 wins.
    void leavingChoosesTheMatchingEntry_data() {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("expectedIndex");
        QTest::addColumn<QString>("expectedText");
        QTest::newRow("value code") << CopyItems << CopyValues << "2" << 1 << CopyItems[1];
        QTest::newRow("shown text") << CopyItems << CopyValues << CopyItems[2] << 2 << CopyItems[2];
        QTest::newRow("search text")
            << CopyItems << CopyValues << QStringLiteral("住戶收執聯") << 0 << CopyItems[0];
        const QStringList blocks{QStringLiteral("A棟"), QStringLiteral("B棟")};
        QTest::newRow("value case ignored")
            << blocks << QStringList{"a1", "b1"} << "B1" << 1 << blocks[1];
        QTest::newRow("values before texts")
            << QStringList{"X", "Y"} << QStringList{"Y", "Z"} << "Y" << 0 << "X";
        QTest::newRow("texts before search texts")
            << QStringList{"7 A", "A"} << QStringList{"7", "8"} << "A" << 1 << "A";
        QTest::newRow("no match keeps the text") << CopyItems << CopyValues << "9" << -1 << "9";
        QTest::newRow("empty text") << CopyItems << CopyValues << "" << -1 << "";
        const QStringList four{"A", "B", "C", "D"};
        QTest::newRow("third of three values") << four << CopyValues << "3" << 2 << "C";
        QTest::newRow("fourth entry by its text") << four << CopyValues << "D" << 3 << "D";
        // The code "2" sits at position 1, where no item exists, so nothing is chosen and the
        // typed text remains.
        QTest::newRow("value without an item keeps the text")
            << QStringList{"A"} << QStringList{"1", "2"} << "2" << -1 << "2";
    }
    void leavingChoosesTheMatchingEntry() {
        QFETCH(QStringList, items);
        QFETCH(QStringList, values);
        QFETCH(QString, typed);
        QFETCH(int, expectedIndex);
        QFETCH(QString, expectedText);
        Form form;
        form.fill(items, values);
        form.type(typed);
        // The box starts in upper case mode, so typed letters are already converted before the
        // focus leaves.
        QCOMPARE(form.box->currentText(), typed.toUpper());
        form.leave();
        QCOMPARE(form.box->currentIndex(), expectedIndex);
        QCOMPARE(form.box->currentText(), expectedText);
    }

    // On the second leave the box no longer holds "3" but the full entry text, which must lead to
    // the same index. The unchanged count shows that typing added no entry.
    void leavingAgainKeepsTheChoice() {
        Form form;
        form.fill(CopyItems, CopyValues);
        form.type(QStringLiteral("3"));
        form.leave();
        form.box->setFocus();
        form.leave();
        QCOMPARE(form.box->currentIndex(), 2);
        QCOMPARE(form.box->count(), 3);
        QCOMPARE(form.box->chosenValue(), QStringLiteral("3"));
    }

    void searchTextsFromAssignedValues_data() {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("expected");
        const QStringList kept{QStringLiteral("kept")};
        QTest::newRow("value code removed")
            << CopyItems << CopyValues
            << QStringList{QStringLiteral("住戶收執聯"), QStringLiteral("管委會存查/住戶收執聯"),
                           QStringLiteral("管理公司/管委會/住戶")};
        // The comparison respects case, so "A1" stays and the first "a1" goes. The spaces on both
        // sides of it remain, which leaves two in a row; "b" is not found in "B" at all.
        QTest::newRow("first exact occurrence only")
            << QStringList{"A1 a1 x a1", "B"} << QStringList{"a1", "b"}
            << QStringList{"A1  x a1", "B"};
        QTest::newRow("controls and spaces trimmed")
            << QStringList{QStringLiteral("\t7 七樓\r\n")} << QStringList{"7"}
            << QStringList{QStringLiteral("七樓")};
        QTest::newRow("empty value takes the whole text")
            << QStringList{" A "} << QStringList{""} << QStringList{"A"};
        QTest::newRow("no items") << QStringList{} << QStringList{"1"} << kept;
        QTest::newRow("counts differ") << QStringList{"1 A", "2 B"} << QStringList{"1"} << kept;
    }
    void searchTextsFromAssignedValues() {
        QFETCH(QStringList, items);
        QFETCH(QStringList, values);
        QFETCH(QStringList, expected);
        TQComboBox box;
        // A marker set beforehand shows whether the search texts were rebuilt: it survives when
        // the counts of items and values differ.
        box.setNSearchV({QStringLiteral("kept")});
        box.addItems(items);
        box.setNValues(values);
        QCOMPARE(box.nValues(), values);
        QCOMPARE(box.nSearchV(), expected);
    }

    void appendingValuesLeavesSearchTexts() {
        TQComboBox box;
        box.addItems(CopyItems);
        box.setNValues(CopyValues);
        const QStringList built = box.nSearchV();
        box.addItem(QStringLiteral("4 其他"));
        // nValues() gives access to the list itself, so appending changes the values without
        // passing through the setter that rebuilds the search texts.
        box.nValues().append(QStringLiteral("4"));
        QCOMPARE(box.nValues().size(), 4);
        QCOMPARE(box.nSearchV(), built);
    }

    void chosenValueNeedsAChosenEntryWithAValue() {
        TQComboBox box;
        box.addItems({"A", "B"});
        // One value for two entries: entry 0 has the value "10", entry 1 has none and throws, and
        // so does index -1, where nothing is chosen.
        box.nValues().append(QStringLiteral("10"));
        box.setCurrentIndex(0);
        QCOMPARE(box.chosenValue(), QStringLiteral("10"));
        box.setCurrentIndex(1);
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, box.chosenValue());
        box.setCurrentIndex(-1);
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, box.chosenValue());
    }

    // The rows fit units times screen height divided by 600, with halves going to the even number:
    // 200 * 768 / 600 = 256, 2 * 750 / 600 = 2.5 gives 2, and 6 * 750 / 600 = 7.5 gives 8.
    void openedListWidthFollowsScreenHeight_data() {
        QTest::addColumn<int>("screenHeight");
        QTest::addColumn<int>("units");
        QTest::addColumn<int>("expected");
        QTest::newRow("768 pixels") << 768 << 200 << 256;
        QTest::newRow("900 pixels") << 900 << 200 << 300;
        QTest::newRow("half rounds down to even") << 750 << 2 << 2;
        QTest::newRow("half rounds up to even") << 750 << 6 << 8;
        QTest::newRow("zero keeps the box width") << 768 << 0 << 0;
    }
    void openedListWidthFollowsScreenHeight() {
        QFETCH(int, screenHeight);
        QFETCH(int, units);
        QFETCH(int, expected);
        Form form;
        form.box->setFixedWidth(120);
        form.box->height = screenHeight;
        form.box->setNDropDownWidth(units);
        form.fill(CopyItems, CopyValues);
        QCOMPARE(form.box->dropDownMinimumWidth(), expected);

        form.box->showPopup();
        QTRY_VERIFY(form.box->view()->isVisible());
        QVERIFY(form.box->view()->width() >= expected);
        // This is the check that counts for zero units: the opened list is still at least as wide
        // as the box.
        QVERIFY(form.box->view()->window()->width() >= form.box->width());
        form.box->hidePopup();
    }

    void f1OpensTheListWithoutLeaving() {
        Form form;
        form.fill(CopyItems, CopyValues);
        form.type(QStringLiteral("2"));
        QVERIFY(!form.box->view()->isVisible());
        QTest::keyClick(form.box, Qt::Key_F1);
        QTRY_VERIFY(form.box->view()->isVisible());
        // Had opening the list counted as leaving, the code "2" would have been replaced by its
        // entry's text.
        QCOMPARE(form.box->currentText(), QStringLiteral("2"));
        form.box->hidePopup();
    }

    void typedLettersFollowCharCase() {
        Form form;
        form.fill({"A1", "B1"}, {"a1", "b1"});
        form.type(QStringLiteral("b1x"));
        QCOMPARE(form.box->currentText(), QStringLiteral("B1X"));
        // Changing the mode converts the text already in the box, and the next typed letter
        // follows the new mode too.
        form.box->setCharCase(CommonVar::ecLowerCase);
        QCOMPARE(form.box->currentText(), QStringLiteral("b1x"));
        QTest::keyClicks(form.box, QStringLiteral("Y"));
        QCOMPARE(form.box->currentText(), QStringLiteral("b1xy"));
        QCOMPARE(form.box->count(), 2);
    }

    void pairedLabelIsTaggedAndForgotten() {
        TQComboBox box;
        auto label = std::make_unique<QLabel>(QStringLiteral("棟別"));
        box.setNNextLabel(label.get());
        QCOMPARE(label->property("Tag").toInt(), -1);
        QCOMPARE(box.property("nNextLabel").value<QLabel*>(), label.get());
        // The box does not own the label. Once the label is deleted the box must report null and
        // not a dangling pointer.
        label.reset();
        QVERIFY(box.nNextLabel() == nullptr);
    }
};

QTEST_MAIN(QComboBoxTest)
#include "TQComboBoxTest.moc"
