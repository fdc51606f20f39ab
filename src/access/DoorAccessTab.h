#pragma once

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QTimer;

// The tab "門禁作業": card users and the notices relayed to the door controller on a timer.
class DoorAccessTab : public QWidget {
    Q_OBJECT

public:
    explicit DoorAccessTab(QWidget* parent = nullptr);

    QCheckBox* CheckBox1; // "每     秒檢查傳送一次": relay on a timer
    QLineEdit* Edit17;    // seconds between relays
    QTimer* Timer1;       // the automatic relay; runs while CheckBox1 is on

private:
    void applyInterval();
};
