/*
 * Builds the group box that offers two ways to pick a household and turns the current pick into an
 * address id. The constructor creates each control under a fixed object name and gives each mode
 * its own grid row. chosenAddressId reads the radio buttons to select the mode, then the entry
 * counts of that mode's lists to find the deepest level to read.
 */
#include "billing/HouseholdChoiceBox.h"

#include "controls/TQComboBox.h"
#include "platform/ui/Named.h"

#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Drop-down-list style: the clerk picks from the list and cannot type.
TQComboBox* pickerList(QWidget* parent, const char* name) {
    auto* list = named(new TQComboBox(parent), name);
    list->setEditable(false);
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(8);
    return list;
}

} // namespace

HouseholdChoiceBox::HouseholdChoiceBox(QWidget* parent)
    : QGroupBox(QStringLiteral("輸入方式"), parent)
    , RadioButton1(named(new QRadioButton(QStringLiteral("棟別"), this), "RadioButton1"))
    , QComboBox5(pickerList(this, "QComboBox5"))
    , QComboBox6(pickerList(this, "QComboBox6"))
    , RadioButton2(named(new QRadioButton(QStringLiteral("地址"), this), "RadioButton2"))
    , QComboBox1(pickerList(this, "QComboBox1"))
    , QComboBox2(pickerList(this, "QComboBox2"))
    , QComboBox3(pickerList(this, "QComboBox3"))
    , BitBtn2(named(new QPushButton(QStringLiteral("查管理費"), this), "BitBtn2"))
    , BitBtn18(named(new QPushButton(QStringLiteral("其他費用"), this), "BitBtn18")) {
    setObjectName(QStringLiteral("GroupBox4"));
    // Both radio buttons share this parent, so Qt keeps them exclusive and checking one clears the
    // other.
    RadioButton1->setChecked(true);

    auto* layout = new QGridLayout(this);
    layout->addWidget(RadioButton1, 0, 0);
    layout->addWidget(QComboBox5, 0, 1);
    layout->addWidget(QComboBox6, 0, 2);
    layout->addWidget(RadioButton2, 1, 0);
    layout->addWidget(QComboBox1, 1, 1);
    layout->addWidget(QComboBox2, 1, 2);
    layout->addWidget(QComboBox3, 1, 3);
    layout->addWidget(BitBtn2, 0, 3);
    layout->addWidget(BitBtn18, 0, 4);
}

QString HouseholdChoiceBox::chosenAddressId() const {
    if (RadioButton1->isChecked())
        return (QComboBox6->count() > 0 ? QComboBox6 : QComboBox5)->chosenValue();
    // QComboBox3 is not consulted while QComboBox2 is empty. With entries in levels 1 and 2 and
    // none in 3, the id comes from QComboBox2.
    if (QComboBox2->count() == 0)
        return QComboBox1->chosenValue();
    return (QComboBox3->count() > 0 ? QComboBox3 : QComboBox2)->chosenValue();
}
