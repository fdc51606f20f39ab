/*
 * Stores the pairing; null clears it without touching the earlier label.
 */
#include "controls/PairedLabel.h"

void PairedLabel::setLabel(QLabel* label) {
    FLabel = label;
    if (label)
        label->setProperty("Tag", -1);
}
