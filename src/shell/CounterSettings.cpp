/*
 * Copies the counter's settings between the settings file and the controls that show them. Reading
 * supplies a default for a missing entry; writing stores what the controls hold at that moment.
 * Both directions must name the same section and key for a value to come back at the next start.
 */
#include "shell/CounterSettings.h"

#include "controls/TQComboBox.h"
#include "platform/sys/IniFile.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

const QString kAuto = QStringLiteral("Auto");
const QString kInduce = QStringLiteral("induce");
const QString kPrint = QStringLiteral("Print");
const QString kDoorClose = QStringLiteral("DoorClose");
const QString kCheck = QStringLiteral("Check");

} // namespace

CounterSettings::CounterSettings(const SettingsControls& controls)
    : m_controls(controls) {}

void CounterSettings::readInto(const IniFile& settings) const {
    const SettingsControls& c = m_controls;
    c.Edit2->setText(settings.value(kAuto, QStringLiteral("ComPort"), QStringLiteral("4")));
    c.Edit6->setText(settings.value(kAuto, QStringLiteral("MoneyPort"), QStringLiteral("5")));
    c.Edit8->setText(
        settings.value(kInduce, QStringLiteral("HostIP"), QStringLiteral("192.168.1.66")));
    c.Edit9->setText(settings.value(kInduce, QStringLiteral("HostPort"), QStringLiteral("2000")));
    // A stored value that is not among nValues gives index -1, which leaves the list with no entry
    // chosen.
    c.QComboBox7->setCurrentIndex(static_cast<int>(c.QComboBox7->nValues().indexOf(
        settings.value(kPrint, QStringLiteral("Nums"), QStringLiteral("3")))));
    const bool a4 = settings.boolValue(kPrint, QStringLiteral("A4paper"), true);
    c.RadioButton3->setChecked(a4);
    c.RadioButton4->setChecked(!a4);
    // Set before Edit17, so a handler on this box's change runs while Edit17 still holds its
    // earlier text.
    c.CheckBox1->setChecked(settings.boolValue(kDoorClose, QStringLiteral("AutoCheck"), false));
    c.Edit17->setText(settings.value(kDoorClose, QStringLiteral("AutoSec"), QStringLiteral("5")));
    // The same key as Edit2's under another section: Auto/ComPort defaults to 4, Check/ComPort to
    // 3.
    c.Edit18->setText(settings.value(kCheck, QStringLiteral("ComPort"), QStringLiteral("3")));
    c.CheckBox3->setChecked(settings.boolValue(kPrint, QStringLiteral("Message"), false));
    c.CheckBox4->setChecked(settings.boolValue(kPrint, QStringLiteral("QRCode"), false));
}

void CounterSettings::writeFrom(IniFile& settings) const {
    const SettingsControls& c = m_controls;
    settings.setValue(kAuto, QStringLiteral("ComPort"), c.Edit2->text());
    settings.setValue(kAuto, QStringLiteral("MoneyPort"), c.Edit6->text());
    settings.setValue(kInduce, QStringLiteral("HostIP"), c.Edit8->text());
    settings.setValue(kInduce, QStringLiteral("HostPort"), c.Edit9->text());
    // RadioButton4 needs no entry of its own, since readInto derives it from this one.
    settings.setBool(kPrint, QStringLiteral("A4paper"), c.RadioButton3->isChecked());
    settings.setBool(kDoorClose, QStringLiteral("AutoCheck"), c.CheckBox1->isChecked());
    settings.setValue(kDoorClose, QStringLiteral("AutoSec"), c.Edit17->text());
    settings.setValue(kCheck, QStringLiteral("ComPort"), c.Edit18->text());
    settings.setBool(kPrint, QStringLiteral("Message"), c.CheckBox3->isChecked());
    settings.setBool(kPrint, QStringLiteral("QRCode"), c.CheckBox4->isChecked());
    const int chosen = c.QComboBox7->currentIndex();
    // With nothing chosen (-1) the entry in the file stays as it was, so a value readInto could
    // not match is not overwritten.
    if (chosen >= 0 && chosen < c.QComboBox7->nValues().size())
        settings.setValue(kPrint, QStringLiteral("Nums"), c.QComboBox7->nValues().at(chosen));
}
