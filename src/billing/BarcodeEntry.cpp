#include "billing/BarcodeEntry.h"

#include "billing/RedNote.h"
#include "controls/TQEdit.h"
#include "platform/ui/Named.h"

#include <QGridLayout>
#include <QLabel>

BarcodeEntry::BarcodeEntry(QWidget* parent)
    : QWidget(parent)
    , Edit1(named(new TQEdit, "Edit1")) {
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("銷帳條碼：")), 0, 0);
    layout->addWidget(Edit1, 0, 1);
    // A scanner sends key codes; an input method in phonetic mode would swallow them.
    layout->addWidget(redNote(QStringLiteral("1.請勿在注音符號環境下刷條碼\n"
                                             "2.如條碼感應不良，請用鍵盤輸入")),
                      1, 0, 1, 2);
}
