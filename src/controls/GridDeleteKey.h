#pragma once

#include <QObject>
#include <QString>

class Dialogs;
class MemoryTable;
class QAbstractItemView;
class QWidget;

// The data grid's own delete key. Ctrl+Delete on the grid asks kDeleteRecordQuestion under the
// caption of the window the grid serves, and on OK deletes the table's current record, with the
// table's hooks running as for any other delete. Installs itself on the grid.
class GridDeleteKey : public QObject {
    Q_OBJECT

public:
    static const QString kDeleteRecordQuestion;

    GridDeleteKey(QAbstractItemView& grid, MemoryTable& table, Dialogs& dialogs,
                  const QWidget& captionWindow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void deleteCurrentRecord();

    MemoryTable& m_table;
    Dialogs& m_dialogs;
    const QWidget& m_captionWindow;
};
