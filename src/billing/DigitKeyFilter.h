#pragma once

#include <QObject>

// The character filter of the cash box and the other boxes that take plain numbers (ports,
// seconds, card numbers): digits, "." and backspace pass, every other typed character is dropped.
// Keys that type nothing (arrows, Tab, shortcuts) pass as they are.
class DigitKeyFilter : public QObject {
    Q_OBJECT

public:
    explicit DigitKeyFilter(QObject* parent = nullptr)
        : QObject(parent) {}

    static bool Edit4KeyPress(QChar typed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
