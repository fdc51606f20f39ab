/*
 * Checks a line edit's key filter, input-method filter, letter case and alignment by driving a
 * real widget and reading back its text, caret and painted pixels. Most tests build a fresh Form,
 * bring the box into a state with numeric() or setFocus(), then send keys, a clipboard paste or a
 * committed string. Focus is part of the state under test: keys are sent to a focused box, and a
 * numeric box is painted differently once the other field takes the focus.
 */
#include "controls/TQEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QInputMethodEvent>
#include <QTest>
#include <QVBoxLayout>
#include <tuple>
#include <utility>

namespace {

// A shown, active window holding the box and a second field that takes the focus away.
struct Form {
    // The window lives by value and becomes the parent of both fields when the layout takes them
    // in, so its destructor deletes them and nothing here calls delete.
    QWidget window;
    TQEdit* edit = new TQEdit;
    QLineEdit* other = new QLineEdit;

    Form() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        // Focus moves only inside the active window; the checks of the focus say when not.
        std::ignore = QTest::qWaitForWindowActive(&window);
    }

    // setText() does not pass through the key filter, so a test can start from text that could not
    // be typed, such as 0.9167 with its point. The cursor is set last because setText() moves it
    // to the end.
    void numeric(const QString& text, int cursor) {
        edit->setNIsNumber(true);
        edit->setText(text);
        edit->setFocus();
        edit->setCursorPosition(cursor);
    }

    // Hands the text over as an input method does, with no key press, so a filter that sits only
    // on key events would miss it. sendEvent() returns after the event is handled, which lets the
    // event live on the stack.
    void commit(const QString& text) {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(edit, &event);
    }
};

// Leftmost and rightmost columns holding text-dark pixels, away from the frame.
std::pair<int, int> inkColumns(QWidget& widget) {
    // A margin of 4 pixels is skipped on each side so that the frame is not taken for text. With
    // no dark pixel found, the result is the image width on the left and -1 on the right.
    const QImage image = widget.grab().toImage();
    int left = image.width();
    int right = -1;
    for (int y = 4; y < image.height() - 4; ++y) {
        for (int x = 4; x < image.width() - 4; ++x) {
            if (qGray(image.pixel(x, y)) < 110) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return {left, right};
}

} // namespace

class QEditTest : public QObject {
    Q_OBJECT

private slots:
    void defaultsAndPropertiesByName() {
        TQEdit edit;
        QCOMPARE(edit.property("nHaveLike").toBool(), true);
        QCOMPARE(edit.property("nHaveUse").toBool(), true);
        QCOMPARE(edit.property("nIsNumber").toBool(), false);
        QCOMPARE(edit.property("nCtrlIme").toBool(), false);
        QCOMPARE(edit.nParamType(), CommonVar::ptString);
        QCOMPARE(edit.charCase(), CommonVar::ecUpperCase);
        // setProperty() returns true only for a declared property that accepts the value, so these
        // checks also prove that the names exist. The enum is given by its key as text.
        QVERIFY(edit.setProperty("nIsNumber", true));
        QVERIFY(edit.setProperty("nParamType", QStringLiteral("ptNumber")));
        QVERIFY(edit.setProperty("nParamName", QStringLiteral("water")));
        QVERIFY(edit.nIsNumber());
        QCOMPARE(edit.nParamType(), CommonVar::ptNumber);
        QCOMPARE(edit.nParamName(), QStringLiteral("water"));
    }

    void numericKeyFilter_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("expectedCursor");
        // The comma is a shortcut for three zeros: 12 becomes 12000 and the caret ends behind the
        // fifth digit.
        QTest::newRow("comma adds thousands") << "12" << 2 << int(Qt::Key_Comma) << "12000" << 5;
        // The zeros are appended even with the caret in front. Inserted at the caret they would
        // give 00012.
        QTest::newRow("comma goes to the end") << "12" << 0 << int(Qt::Key_Comma) << "12000" << 5;
        // With no digits to multiply, the comma adds nothing.
        QTest::newRow("comma in empty box") << "" << 0 << int(Qt::Key_Comma) << "" << 0;
        QTest::newRow("digit") << "12" << 1 << int(Qt::Key_7) << "172" << 2;
        QTest::newRow("minus in empty box") << "" << 0 << int(Qt::Key_Minus) << "-" << 1;
        QTest::newRow("minus at the start") << "5" << 0 << int(Qt::Key_Minus) << "-5" << 1;
        // A minus is taken at position 0 only, so the same key that gives -5 in the row above
        // leaves 5 as it was.
        QTest::newRow("minus after a digit") << "5" << 1 << int(Qt::Key_Minus) << "5" << 1;
        QTest::newRow("point") << "5" << 1 << int(Qt::Key_Period) << "5" << 1;
        QTest::newRow("letter") << "5" << 1 << int(Qt::Key_A) << "5" << 1;
        QTest::newRow("space") << "5" << 1 << int(Qt::Key_Space) << "5" << 1;
        QTest::newRow("plus") << "5" << 0 << int(Qt::Key_Plus) << "5" << 0;
        QTest::newRow("backspace") << "12" << 2 << int(Qt::Key_Backspace) << "1" << 1;
        QTest::newRow("delete") << "12" << 0 << int(Qt::Key_Delete) << "2" << 0;
        // Keys that only move or delete must pass the filter, or the clerk could not correct a
        // number.
        QTest::newRow("arrow") << "12" << 2 << int(Qt::Key_Left) << "12" << 1;
    }
    void numericKeyFilter() {
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(int, key);
        QFETCH(QString, expected);
        QFETCH(int, expectedCursor);
        Form form;
        form.numeric(text, cursor);
        QTest::keyClick(form.edit, Qt::Key(key));
        QCOMPARE(form.edit->text(), expected);
        QCOMPARE(form.edit->cursorPosition(), expectedCursor);
    }

    void plainBoxTakesEveryCharacter() {
        Form form;
        form.edit->setFocus();
        // None of these characters would all survive in a numeric box; here the one change is the
        // upper case of the default CharCase.
        QTest::keyClicks(form.edit, QStringLiteral("a-1.5,"));
        QCOMPARE(form.edit->text(), QStringLiteral("A-1.5,"));
    }

    void minusReplacingASelectionFromTheStart() {
        Form form;
        form.numeric(QStringLiteral("12"), 2);
        // selectAll() leaves the caret at position 2, yet the selection starts at 0 and will be
        // replaced. A rule that looked at the caret alone would refuse this minus.
        form.edit->selectAll();
        QTest::keyClick(form.edit, Qt::Key_Minus);
        QCOMPARE(form.edit->text(), QStringLiteral("-"));
    }

    void readOnlyBoxIgnoresTheComma() {
        Form form;
        // The comma handler changes the text itself, so it has to respect read-only on its own;
        // otherwise this would end as 0.9167000.
        form.numeric(QStringLiteral("0.9167"), 6);
        form.edit->setReadOnly(true);
        QTest::keyClick(form.edit, Qt::Key_Comma);
        QCOMPARE(form.edit->text(), QStringLiteral("0.9167"));
    }

    void inputMethodTextIsFiltered_data() {
        QTest::addColumn<QString>("committed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("chinese") << QStringLiteral("五") << "5";
        // Unicode counts the full-width one as a digit too, so the filter has to compare with 0 to
        // 9 and not ask whether the character is a digit.
        QTest::newRow("full-width digit") << QStringLiteral("１") << "5";
        // The text is filtered character by character: 1 and 2 are kept, the character between
        // them is dropped, and 5 becomes 512.
        QTest::newRow("digits among others") << QStringLiteral("1五2") << "512";
        // A committed comma acts like the comma key and turns 5 into 5000.
        QTest::newRow("comma") << QStringLiteral(",") << "5000";
    }
    void inputMethodTextIsFiltered() {
        QFETCH(QString, committed);
        QFETCH(QString, expected);
        Form form;
        form.numeric(QStringLiteral("5"), 1);
        form.commit(committed);
        QCOMPARE(form.edit->text(), expected);
    }

    void chineseReachesAPlainBox() {
        Form form;
        form.edit->setFocus();
        form.commit(QStringLiteral("水費"));
        QCOMPARE(form.edit->text(), QStringLiteral("水費"));
    }

    void ctrlShortcutsPassTheFilter() {
        Form form;
        form.numeric(QString(), 0);
        QGuiApplication::clipboard()->setText(QStringLiteral("x1.5"));
        QTest::keyClick(form.edit, Qt::Key_V, Qt::ControlModifier);
        // The paste brings in a letter and a point that typing could not, and the letter case
        // still applies to it.
        QCOMPARE(form.edit->text(), QStringLiteral("X1.5"));
        // Once Ctrl is released the filter is back.
        QTest::keyClick(form.edit, Qt::Key_B);
        QCOMPARE(form.edit->text(), QStringLiteral("X1.5"));
        QTest::keyClick(form.edit, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(form.edit->selectedText(), QStringLiteral("X1.5"));
    }

    // Pasted or committed, a control character never enters the box; the rest does, at the
    // caret.
    void controlCharactersAreRefused_data() {
        QTest::addColumn<bool>("paste");
        QTest::addColumn<QString>("entered");
        QTest::newRow("pasted tab") << true << QStringLiteral("a\tb");
        QTest::newRow("pasted line break") << true << QStringLiteral("a\r\nb\n");
        // The literal is cut into pieces because a hex escape takes in every hex digit that
        // follows: written together, the a and the b would become part of the escapes.
        QTest::newRow("pasted escape and delete") << true
                                                  << QStringLiteral("\x1B"
                                                                    "a\x7F"
                                                                    "b");
        QTest::newRow("committed tab") << false << QStringLiteral("a\tb");
        QTest::newRow("committed line break") << false << QStringLiteral("\na\nb");
    }
    void controlCharactersAreRefused() {
        QFETCH(bool, paste);
        QFETCH(QString, entered);
        Form form;
        form.edit->setText(QStringLiteral("XY"));
        form.edit->setFocus();
        form.edit->setCursorPosition(1);
        if (paste) {
            QGuiApplication::clipboard()->setText(entered);
            form.edit->paste();
        } else {
            form.commit(entered);
        }
        // The caret stood between X and Y, so the two letters land there in upper case and the
        // caret moves from 1 to 3.
        QCOMPARE(form.edit->text(), QStringLiteral("XABY"));
        QCOMPARE(form.edit->cursorPosition(), 3);
    }

    void charCaseAppliesAtOnce() {
        Form form;
        form.edit->setFocus();
        QTest::keyClicks(form.edit, QStringLiteral("ab"));
        QCOMPARE(form.edit->text(), QStringLiteral("AB"));
        // Going to ecNormal leaves the AB already typed alone, while the next letter keeps its own
        // case.
        QVERIFY(form.edit->setProperty("CharCase", QStringLiteral("ecNormal")));
        QTest::keyClicks(form.edit, QStringLiteral("c"));
        QCOMPARE(form.edit->text(), QStringLiteral("ABc"));
        // A change to lower case rewrites the text in the box at once, from ABc to abc, before
        // another key is pressed.
        form.edit->setCharCase(CommonVar::ecLowerCase);
        QCOMPARE(form.edit->text(), QStringLiteral("abc"));
        QTest::keyClicks(form.edit, QStringLiteral("D"));
        QCOMPARE(form.edit->text(), QStringLiteral("abcd"));
    }

    void numericBoxShowsFlushRightWithoutFocus() {
        Form form;
        form.edit->setFixedWidth(240);
        // The left alignment is set on purpose: the box must show right without the focus and
        // return to this setting with it.
        form.edit->setAlignment(Qt::AlignLeft);
        form.edit->setNIsNumber(true);
        form.edit->setText(QStringLiteral("12"));
        form.other->setFocus();
        const auto [idleLeft, idleRight] = inkColumns(*form.edit);
        // This proves that some text was painted. For a blank image the left column would be the
        // full width and would pass the next check.
        QVERIFY(idleRight > 0);
        // In a box 240 wide, text beyond 180 lies in the last quarter; with the focus it has to
        // end before 60, in the first.
        QVERIFY2(idleLeft > 180, qPrintable(QString::number(idleLeft)));

        form.edit->setFocus();
        const auto [focusLeft, focusRight] = inkColumns(*form.edit);
        QVERIFY2(focusRight < 60, qPrintable(QString::number(focusRight)));
        QVERIFY(focusLeft < 20);

        // Losing the focus again must bring the right-hand display back, not just the first time.
        form.other->setFocus();
        QVERIFY(inkColumns(*form.edit).first > 180);
    }

    void plainBoxKeepsItsAlignment() {
        Form form;
        form.edit->setFixedWidth(240);
        form.edit->setText(QStringLiteral("12"));
        form.other->setFocus();
        QVERIFY(inkColumns(*form.edit).second < 60);
    }
};

QTEST_MAIN(QEditTest)
#include "TQEditTest.moc"
