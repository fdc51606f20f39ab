#pragma once

class IniFile;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class TQComboBox;

// The controls whose values the settings file keeps.
struct SettingsControls {
    QLineEdit* Edit2;           // Auto/ComPort
    QLineEdit* Edit6;           // Auto/MoneyPort
    QLineEdit* Edit8;           // induce/HostIP
    QLineEdit* Edit9;           // induce/HostPort
    TQComboBox* QComboBox7;     // Print/Nums
    QRadioButton* RadioButton3; // Print/A4paper
    QRadioButton* RadioButton4; // the opposite of RadioButton3
    QCheckBox* CheckBox1;       // DoorClose/AutoCheck
    QLineEdit* Edit17;          // DoorClose/AutoSec
    QLineEdit* Edit18;          // Check/ComPort
    QCheckBox* CheckBox3;       // Print/Message
    QCheckBox* CheckBox4;       // Print/QRCode
};

// Reads the settings into the controls at start-up and writes them back at close, each in its
// fixed order. Setting a control has the same effect as the clerk setting it.
class CounterSettings {
public:
    explicit CounterSettings(const SettingsControls& controls);

    void readInto(const IniFile& settings) const;
    void writeFrom(IniFile& settings) const;

private:
    SettingsControls m_controls;
};
