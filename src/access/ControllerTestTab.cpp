/*
 * Builds the controller test tab: a row with address, port and query button above a read-only log.
 */
#include "access/ControllerTestTab.h"

#include "platform/ui/Named.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Members are initialised in the order the header declares them, so Panel5 has to stay ahead of
// the boxes and the button that take it as their parent.
ControllerTestTab::ControllerTestTab(QWidget* parent)
    : QWidget(parent)
    , Panel5(named(new QWidget(this), "Panel5"))
    , Edit8(named(new QLineEdit(Panel5), "Edit8"))
    , Edit9(named(new QLineEdit(QStringLiteral("2000"), Panel5), "Edit9"))
    , Button6(named(new QPushButton(QStringLiteral("查詢註冊數量"), Panel5), "Button6"))
    , Memo3(named(new QPlainTextEdit(this), "Memo3")) {
    setObjectName(QStringLiteral("TabSheet4"));
    Memo3->setReadOnly(true);

    auto* address = new QHBoxLayout(Panel5);
    address->addWidget(new QLabel(QStringLiteral("感應主機IP"), Panel5));
    address->addWidget(Edit8);
    address->addWidget(new QLabel(QStringLiteral("連接埠"), Panel5));
    address->addWidget(Edit9);
    address->addWidget(Button6);
    address->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel5);
    // The stretch of 1 gives the log all spare height.
    layout->addWidget(Memo3, 1);
}
