#include "access/ControllerTestTab.h"

#include "platform/ui/Named.h"

#include <QFormLayout>
#include <QLineEdit>

ControllerTestTab::ControllerTestTab(QWidget* parent)
    : QWidget(parent)
    , Edit8(named(new QLineEdit(this), "Edit8"))
    , Edit9(named(new QLineEdit(QStringLiteral("2000"), this), "Edit9")) {
    setObjectName(QStringLiteral("TabSheet4"));
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("IP"), Edit8);
    form->addRow(QStringLiteral("Port"), Edit9);
}
