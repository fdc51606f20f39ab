#pragma once

#include <QWidget>

class TQEdit;

// The bill barcode box "銷帳條碼：", where a scanner types the barcode followed by Enter.
class BarcodeEntry : public QWidget {
    Q_OBJECT

public:
    explicit BarcodeEntry(QWidget* parent = nullptr);

    TQEdit* Edit1;
};
