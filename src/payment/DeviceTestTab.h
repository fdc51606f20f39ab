#pragma once

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TQComboBox;

// The tab "設定測試": the card terminal's and the cash drawer's ports, the receipt options and
// the device log.
class DeviceTestTab : public QWidget {
    Q_OBJECT

public:
    explicit DeviceTestTab(QWidget* parent = nullptr);

    QLineEdit* Edit2;       // card terminal COM port number
    QPushButton* Button1;   // "連線": connect the card terminal
    QPushButton* BitBtn1;   // "EDC重開機": restart the card terminal
    QLineEdit* Edit6;       // cash drawer COM port number
    QPushButton* Button2;   // "連線": connect the cash drawer
    QPushButton* BitBtn8;   // "開啟": open the cash drawer
    TQComboBox* QComboBox7; // "感應紙列印張數": copies on thermal paper
    QCheckBox* CheckBox3;   // "印 繳費/社區 訊息"
    QCheckBox* CheckBox4;   // "印 App QRCode"
    QPlainTextEdit* Memo1;  // the device log
};
