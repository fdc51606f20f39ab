#pragma once

#include <QWidget>

class Dialogs;
class OtherFeeTable;
class TGTIDBGrid;

// The sheet "其他費用" of the fee tab: the community's other fee items in the program's grid,
// ticked in their check-box column; name and fee cannot be changed here.
class OtherFeeSheet : public QWidget {
    Q_OBJECT

public:
    OtherFeeSheet(OtherFeeTable& cds_other_, Dialogs& dialogs, QWidget* parent = nullptr);

    TGTIDBGrid* GTIDBGrid2;

    // The tick column takes clicks and keys, or ignores them while a payment is taken.
    void setTicksEditable(bool editable);
};
