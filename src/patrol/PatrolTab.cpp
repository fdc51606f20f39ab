#include "patrol/PatrolTab.h"

#include "platform/ui/Named.h"

#include <QFormLayout>
#include <QLineEdit>

PatrolTab::PatrolTab(QWidget* parent)
    : QWidget(parent)
    , Edit18(named(new QLineEdit(QStringLiteral("3"), this), "Edit18")) {
    setObjectName(QStringLiteral("TabSheet8"));
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("巡邏機 COM"), Edit18);
}
