#include "discounts/DiscountTab.h"

#include "platform/ui/Named.h"

#include <QCheckBox>
#include <QVBoxLayout>

DiscountTab::DiscountTab(QWidget* parent)
    : QWidget(parent)
    , CheckBox2(named(new QCheckBox(QStringLiteral("逾期折扣"), this), "CheckBox2")) {
    setObjectName(QStringLiteral("TabSheet3"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CheckBox2);
    layout->addStretch();
}
