#include "access/DoorAccessTab.h"

#include "platform/ui/Named.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

DoorAccessTab::DoorAccessTab(QWidget* parent)
    : QWidget(parent)
    , CheckBox1(named(new QCheckBox(QStringLiteral("每     秒檢查傳送一次"), this), "CheckBox1"))
    , Edit17(named(new QLineEdit(QStringLiteral("5"), this), "Edit17"))
    , Timer1(named(new QTimer(this), "Timer1")) {
    setObjectName(QStringLiteral("TabSheet5"));
    Edit17->setMaximumWidth(40);
    applyInterval();
    connect(CheckBox1, &QCheckBox::toggled, Timer1, [this](bool on) {
        if (on)
            Timer1->start();
        else
            Timer1->stop();
    });
    connect(Edit17, &QLineEdit::textChanged, this, &DoorAccessTab::applyInterval);

    auto* relay = new QHBoxLayout;
    relay->addWidget(CheckBox1);
    relay->addWidget(Edit17);
    relay->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(relay);
    layout->addStretch();
}

void DoorAccessTab::applyInterval() {
    // A text that is not a positive number of seconds leaves the interval as it was.
    bool isNumber = false;
    const int seconds = Edit17->text().toInt(&isNumber);
    if (isNumber && seconds > 0)
        Timer1->setInterval(seconds * 1000);
}
