#pragma once

#include <QWidget>

class Dialogs;
class NoticeTable;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class TGTIDBGrid;

// The tab "門禁作業": a card user written into the door controller by hand, and the notices
// relayed to the controller on request or on a timer.
class DoorAccessTab : public QWidget {
    Q_OBJECT

public:
    explicit DoorAccessTab(Dialogs& dialogs, QWidget* parent = nullptr);

    // The grid shows the notice list from here on.
    void showNotices(NoticeTable& fd_Notify_);

    QTabWidget* Pages; // "用戶維護" and "門禁通知"

    // "用戶維護"
    QLineEdit* Edit10;     // "UserID": the user ID in the controller
    QLineEdit* Edit14;     // "CardNo": the card number
    QLineEdit* Edit15;     // "姓名": the user's name
    QComboBox* QComboBox8; // "語音": the voice kind, the position of the chosen item
    QLineEdit* Edit16;     // "密碼": the door password, shown as "*"
    QPushButton* Button5;  // "註冊用戶資料": write the user into the controller

    // "門禁通知"
    QWidget* Panel6;
    QCheckBox* CheckBox1;   // "每     秒檢查傳送一次": relay on a timer
    QLineEdit* Edit17;      // seconds between relays
    QPushButton* Button7;   // "立即檢查傳送": relay now
    TGTIDBGrid* GTIDBGrid1; // the notice list with each delivery's remark
    QTimer* Timer1;         // the automatic relay; off at start, every 5000 ms

private:
    QWidget* buildUserPage();
    QWidget* buildNoticePage();
};
