#pragma once

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The tab "感應測試": the door controller's address, the user count and the exchange log.
class ControllerTestTab : public QWidget {
    Q_OBJECT

public:
    explicit ControllerTestTab(QWidget* parent = nullptr);

    QWidget* Panel5;       // the top panel with the address and the button
    QLineEdit* Edit8;      // "感應主機IP": controller IPv4 address
    QLineEdit* Edit9;      // "連接埠": controller TCP port
    QPushButton* Button6;  // "查詢註冊數量": ask for the number of registered users
    QPlainTextEdit* Memo3; // every exchange's lines
};
