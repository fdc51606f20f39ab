#include "controls/TQComboBox.h"

#include "controls/EntryTextValidator.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QScreen>
#include <array>
#include <cmath>
#include <stdexcept>

namespace {

// Leading and trailing spaces and control characters go, as for any trimmed entry text.
QString trimmedOfControls(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).unicode() <= u' ')
        ++first;
    while (last > first && text.at(last - 1).unicode() <= u' ')
        --last;
    return text.mid(first, last - first);
}

qsizetype indexIgnoringCase(const QStringList& list, const QString& text) {
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace

TQComboBox::TQComboBox(QWidget* parent)
    : QComboBox(parent)
    , FEntryRule(new EntryTextValidator(this)) {
    setEditable(true);
    // Typed texts are matched against the entries on exit; they never become entries, and no
    // inline completion changes what the clerk typed before the match.
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    setValidator(FEntryRule);
}

void TQComboBox::setNValues(const QStringList& values) {
    FnValues = values;
    if (count() > 0 && count() == FnValues.size())
        rebuildSearchTexts();
}

// An entry's search text is its shown text without its value code: "1 住戶收執聯" with the
// value "1" is found by "住戶收執聯".
void TQComboBox::rebuildSearchTexts() {
    FnSearchV.clear();
    for (int i = 0; i < count(); ++i) {
        QString text = itemText(i);
        const QString& value = FnValues.at(i);
        const qsizetype at = value.isEmpty() ? -1 : text.indexOf(value);
        if (at >= 0)
            text.remove(at, value.size());
        FnSearchV.append(trimmedOfControls(text));
    }
}

QString TQComboBox::chosenValue() const {
    const int index = currentIndex();
    if (index < 0 || index >= FnValues.size())
        throw std::out_of_range(
            QStringLiteral("List index out of bounds (%1)").arg(index).toStdString());
    return FnValues.at(index);
}

int TQComboBox::dropDownMinimumWidth() const {
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    return static_cast<int>(std::nearbyint(screenHeight() / 600.0 * FnDropDownWidth));
}

int TQComboBox::screenHeight() const {
    return screen()->geometry().height();
}

CommonVar::TEditCharCase TQComboBox::charCase() const {
    return FEntryRule->charCase();
}

void TQComboBox::setCharCase(CommonVar::TEditCharCase charCase) {
    FEntryRule->setCharCase(charCase);
    if (isEditable())
        setEditText(EntryTextValidator::applied(currentText(), charCase));
}

void TQComboBox::showPopup() {
    view()->setMinimumWidth(dropDownMinimumWidth());
    QComboBox::showPopup();
}

void TQComboBox::keyPressEvent(QKeyEvent* event) {
    QComboBox::keyPressEvent(event);
    if (event->key() == Qt::Key_F1) {
        showPopup();
        event->accept();
    }
}

void TQComboBox::focusOutEvent(QFocusEvent* event) {
    // Opening the list (the focus goes into it) or switching to another program is not leaving
    // the box.
    const bool leaving = event->reason() != Qt::PopupFocusReason &&
                         event->reason() != Qt::ActiveWindowFocusReason && !view()->isVisible();
    if (leaving)
        chooseEntryForText();
    QComboBox::focusOutEvent(event);
}

void TQComboBox::chooseEntryForText() {
    const QString typed = currentText();
    const int index = typed.isEmpty() ? -1 : indexOfText(typed);
    setCurrentIndex(index);
    if (currentIndex() >= 0)
        setEditText(itemText(currentIndex()));
    else
        setEditText(typed);
}

// Values first, then shown texts, then search texts; the first list with a match decides.
int TQComboBox::indexOfText(const QString& text) const {
    QStringList items;
    for (int i = 0; i < count(); ++i)
        items.append(itemText(i));
    const std::array<const QStringList*, 3> lists{&FnValues, &items, &FnSearchV};
    for (const QStringList* list : lists) {
        const qsizetype index = indexIgnoringCase(*list, text);
        if (index >= 0)
            return static_cast<int>(index);
    }
    return -1;
}
