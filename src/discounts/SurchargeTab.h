#pragma once

#include <QWidget>

// The tab "外加設定" for card surcharge rates, which this system does not charge.
class SurchargeTab : public QWidget {
    Q_OBJECT

public:
    explicit SurchargeTab(QWidget* parent = nullptr);
};
