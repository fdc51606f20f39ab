#pragma once

#include <QWidget>

class QLineEdit;

// The tab "感應測試": the door controller's address and its test.
class ControllerTestTab : public QWidget {
    Q_OBJECT

public:
    explicit ControllerTestTab(QWidget* parent = nullptr);

    QLineEdit* Edit8; // controller IPv4 address
    QLineEdit* Edit9; // controller TCP port
};
