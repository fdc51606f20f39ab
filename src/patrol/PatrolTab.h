#pragma once

#include <QWidget>

class QLineEdit;

// The tab "巡邏上傳": the patrol reader's port and the upload of its records.
class PatrolTab : public QWidget {
    Q_OBJECT

public:
    explicit PatrolTab(QWidget* parent = nullptr);

    QLineEdit* Edit18; // patrol reader COM port number
};
