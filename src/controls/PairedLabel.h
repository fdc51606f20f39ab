#pragma once

#include <QLabel>
#include <QPointer>

// The label a control is paired with. The reference clears itself when the label is destroyed.
class PairedLabel {
public:
    QLabel* label() const { return FLabel; }
    // Pairing marks the label with the tag -1; nothing else is done with it.
    void setLabel(QLabel* label);

private:
    QPointer<QLabel> FLabel;
};
