#pragma once

#include <QString>
#include <QStringList>

class QPlainTextEdit;

// The confirmation text Memo2 as lines, newest on top. After a bill query its top line is the
// input line and the bill's lines follow at fixed places, which the month choice rewrites.
class ConfirmationText {
public:
    static constexpr int kAdjustmentLine = 6;
    static constexpr int kMonthCountLine = 8;
    static constexpr int kStartLine = 9;
    static constexpr int kEndLine = 10;
    static constexpr int kAmountLine = 11;
    static constexpr int kMonthDiscountLine = 16;

    explicit ConfirmationText(QPlainTextEdit& Memo2)
        : m_memo(Memo2) {}

    void insertAtTop(const QString& line);
    // Raises std::out_of_range when the text has no such line, e.g. after it was cleared.
    QString line(int index) const;
    void setLine(int index, const QString& text);

private:
    QStringList lines() const;
    void setLines(const QStringList& lines);
    void checkIndex(const QStringList& lines, int index) const;

    QPlainTextEdit& m_memo;
};
