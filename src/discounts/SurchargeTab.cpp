#include "discounts/SurchargeTab.h"

SurchargeTab::SurchargeTab(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheet9"));
}
