/*
 * Lays out three right-aligned amount boxes as a form in which only the cash can be typed.
 */
#include "billing/AmountBox.h"

#include "platform/ui/Named.h"

#include <QFormLayout>
#include <QLineEdit>

AmountBox::AmountBox(QWidget* parent)
    : QWidget(parent)
    , Edit3(named(new QLineEdit, "Edit3"))
    , Edit4(named(new QLineEdit, "Edit4"))
    , Edit5(named(new QLineEdit, "Edit5")) {
    // Read-only stops typing only: setText still works and still emits textChanged, on which the
    // amounts depend.
    Edit3->setReadOnly(true);
    Edit5->setReadOnly(true);
    for (QLineEdit* box : {Edit3, Edit4, Edit5})
        box->setAlignment(Qt::AlignRight);
    auto* form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(QStringLiteral("收費金額："), Edit3);
    form->addRow(QStringLiteral("現金："), Edit4);
    form->addRow(QStringLiteral("找零："), Edit5);
}
