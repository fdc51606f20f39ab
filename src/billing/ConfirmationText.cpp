#include "billing/ConfirmationText.h"

#include <QPlainTextEdit>
#include <stdexcept>

// Every line is kept with its line break, so an empty line inserted into an empty text still
// counts as a line.
QStringList ConfirmationText::lines() const {
    QString text = m_memo.toPlainText();
    if (text.isEmpty())
        return {};
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text.split(u'\n');
}

void ConfirmationText::setLines(const QStringList& lines) {
    m_memo.setPlainText(lines.isEmpty() ? QString() : lines.join(u'\n') + u'\n');
}

void ConfirmationText::checkIndex(const QStringList& lines, int index) const {
    if (index < 0 || index >= lines.size())
        throw std::out_of_range(QStringLiteral("清單索引超出範圍 (%1)").arg(index).toStdString());
}

void ConfirmationText::insertAtTop(const QString& line) {
    QStringList all = lines();
    all.prepend(line);
    setLines(all);
}

QString ConfirmationText::line(int index) const {
    const QStringList all = lines();
    checkIndex(all, index);
    return all.at(index);
}

void ConfirmationText::setLine(int index, const QString& text) {
    QStringList all = lines();
    checkIndex(all, index);
    all[index] = text;
    setLines(all);
}
