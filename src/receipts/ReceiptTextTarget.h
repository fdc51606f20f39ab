#pragma once

#include <QString>

enum class ReceiptPaper { A4, Thermal };

// A receipt layout as the code that fills it sees it: named text objects whose text can be read
// and replaced, on A4 paper or on the thermal roll.
class ReceiptTextTarget {
public:
    virtual ~ReceiptTextTarget() = default;

    virtual ReceiptPaper paper() const = 0;
    virtual QString objectText(const QString& objectName) const = 0;
    // Throws std::runtime_error when the layout has no text object of that name.
    virtual void setObjectText(const QString& objectName, const QString& text) = 0;
};
