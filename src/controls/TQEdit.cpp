#include "controls/TQEdit.h"

#include "controls/EntryTextValidator.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// Qt's line edits keep this gap between the contents rectangle and the text.
constexpr int TextGap = 2;

// Enter, Tab, Escape, Backspace and the Ctrl letters keep their usual meaning in every box.
bool isTypedCharacter(const QString& typed) {
    return !typed.isEmpty() &&
           !(typed.size() == 1 && typed.at(0).category() == QChar::Other_Control);
}

} // namespace

TQEdit::TQEdit(QWidget* parent)
    : QLineEdit(parent)
    , FEntryRule(new EntryTextValidator(this)) {
    setValidator(FEntryRule);
}

void TQEdit::setNIsNumber(bool on) {
    FnIsNumber = on;
    update();
}

CommonVar::TEditCharCase TQEdit::charCase() const {
    return FEntryRule->charCase();
}

void TQEdit::setCharCase(CommonVar::TEditCharCase charCase) {
    FEntryRule->setCharCase(charCase);
    const QString converted = EntryTextValidator::applied(text(), charCase);
    if (converted != text()) {
        const int cursor = cursorPosition();
        setText(converted);
        setCursorPosition(cursor);
    }
}

void TQEdit::focusInEvent(QFocusEvent* event) {
    FFocused = true;
    QLineEdit::focusInEvent(event);
}

void TQEdit::focusOutEvent(QFocusEvent* event) {
    FFocused = false;
    QLineEdit::focusOutEvent(event);
    repaint();
}

void TQEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Control || event->modifiers().testFlag(Qt::ControlModifier))
        FCtrlDown = true;
    if (consumesTypedText(event->text())) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TQEdit::keyReleaseEvent(QKeyEvent* event) {
    FCtrlDown = event->key() != Qt::Key_Control && event->modifiers().testFlag(Qt::ControlModifier);
    QLineEdit::keyReleaseEvent(event);
}

// Text committed by an input method passes the same filter as typed keys, one character at a
// time, so a numeric box takes no Chinese or full-width characters either.
void TQEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (!FnIsNumber || event->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent preeditOnly(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&preeditOnly);
    for (const QChar character : event->commitString()) {
        const QString typed(character);
        if (!consumesTypedText(typed))
            insert(typed);
    }
    event->accept();
}

// True when a typed character has been dealt with here and must not reach the base edit.
bool TQEdit::consumesTypedText(const QString& typed) {
    if (!FnIsNumber || !isTypedCharacter(typed))
        return false;
    // A read-only box keeps its text whatever is typed.
    if (typed == u"," && !text().isEmpty() && !isReadOnly()) {
        appendThousands();
        return true;
    }
    return !FCtrlDown && !isWholeNumberCharacter(typed);
}

bool TQEdit::isWholeNumberCharacter(const QString& typed) const {
    if (typed.size() != 1)
        return false;
    const QChar character = typed.at(0);
    if (character >= u'0' && character <= u'9')
        return true;
    const int selStart = hasSelectedText() ? selectionStart() : cursorPosition();
    return character == u'-' && selStart == 0;
}

// The zeros go to the end even when the caret is elsewhere.
void TQEdit::appendThousands() {
    deselect();
    end(false);
    insert(QStringLiteral("000"));
}

void TQEdit::paintEvent(QPaintEvent* event) {
    if (FnIsNumber && !FFocused && layoutDirection() != Qt::RightToLeft)
        drawFlushRight();
    else
        QLineEdit::paintEvent(event);
}

// The idle numeric box: the panel as the style draws it, the text against the right edge.
void TQEdit::drawFlushRight() {
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);

    const QRect area = style()
                           ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                           .marginsRemoved(textMargins())
                           .adjusted(TextGap, 0, -TextGap, 0);
    painter.setClipRect(area);
    painter.setFont(font());
    // The style option's palette is already in the disabled group when the box is disabled.
    painter.setPen(panel.palette.color(QPalette::Text));
    painter.drawText(area, Qt::AlignRight | Qt::AlignVCenter, displayText());
}
