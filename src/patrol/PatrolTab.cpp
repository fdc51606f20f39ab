/*
 * Builds the tab's widgets and lays them out, the port and the button in a row above a read-only
 * log; no signal is connected here.
 */
#include "patrol/PatrolTab.h"

#include "platform/ui/Named.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Panel7 has to stay declared before Edit18 and Button9: members are initialised in declaration
// order, and both take it as their parent.
PatrolTab::PatrolTab(QWidget* parent)
    : QWidget(parent)
    , Panel7(named(new QWidget(this), "Panel7"))
    , Edit18(named(new QLineEdit(QStringLiteral("3"), Panel7), "Edit18"))
    , Button9(named(new QPushButton(QStringLiteral("擷取上傳"), Panel7), "Button9"))
    , Memo4(named(new QPlainTextEdit(this), "Memo4")) {
    setObjectName(QStringLiteral("TabSheet8"));
    auto* top = new QHBoxLayout(Panel7);
    top->addWidget(new QLabel(QStringLiteral("巡邏連接埠："), Panel7));
    Edit18->setMaximumWidth(60);
    top->addWidget(Edit18);
    top->addWidget(Button9);
    top->addStretch();
    Memo4->setReadOnly(true);
    auto* column = new QVBoxLayout(this);
    column->addWidget(Panel7);
    column->addWidget(Memo4, 1);
}
