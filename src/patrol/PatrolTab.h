#pragma once

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The tab "巡邏上傳": the patrol reader's port, the capture button and the log of the dialogue.
class PatrolTab : public QWidget {
    Q_OBJECT

public:
    explicit PatrolTab(QWidget* parent = nullptr);

    QWidget* Panel7;
    QLineEdit* Edit18;    // patrol reader COM port number
    QPushButton* Button9; // capture and upload
    QPlainTextEdit* Memo4;
};
