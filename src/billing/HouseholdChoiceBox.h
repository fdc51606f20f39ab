#pragma once

#include <QGroupBox>
#include <QString>

class QPushButton;
class QRadioButton;
class TQComboBox;

// The group box "輸入方式": the household picked by building and floor, or by up to three
// address levels, and the button that queries its bill.
class HouseholdChoiceBox : public QGroupBox {
    Q_OBJECT

public:
    explicit HouseholdChoiceBox(QWidget* parent = nullptr);

    QRadioButton* RadioButton1; // "棟別"
    TQComboBox* QComboBox5;     // buildings
    TQComboBox* QComboBox6;     // floors or units of the chosen building
    QRadioButton* RadioButton2; // "地址"
    TQComboBox* QComboBox1;     // address level 1
    TQComboBox* QComboBox2;     // address level 2
    TQComboBox* QComboBox3;     // address level 3
    QPushButton* BitBtn2;       // "查管理費"
    QPushButton* BitBtn18;      // "其他費用"

    // The address id of the chosen household: the lowest list of the chosen mode that has
    // entries. Throws std::out_of_range when that list has no chosen entry.
    QString chosenAddressId() const;
};
