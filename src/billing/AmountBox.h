#pragma once

#include <QWidget>

class QLineEdit;

// The amount due, the cash received and the change, under the confirmation text.
class AmountBox : public QWidget {
    Q_OBJECT

public:
    explicit AmountBox(QWidget* parent = nullptr);

    QLineEdit* Edit3; // "收費金額：", read-only
    QLineEdit* Edit4; // "現金："
    QLineEdit* Edit5; // "找零：", read-only
};
