#pragma once

#include <QList>
#include <QMetaObject>
#include <QPointer>

class MemoryTable;
class TCSDBNavBar;

// The navigator bar's link to its table: passes the table's notifications on as the bar's
// enabling updates. Active changes update every button, data changes and moves the movement and
// delete buttons, editing changes the add, edit, save, cancel and refresh buttons.
class TNBDataLink {
public:
    explicit TNBDataLink(TCSDBNavBar& bar);
    ~TNBDataLink();
    TNBDataLink(const TNBDataLink&) = delete;
    TNBDataLink& operator=(const TNBDataLink&) = delete;

    MemoryTable* dataSet() const { return FDataSet; }
    void setDataSet(MemoryTable* table);
    bool active() const;
    bool editing() const;

private:
    void disconnectAll();

    TCSDBNavBar* FCSDBNavBar;
    QPointer<MemoryTable> FDataSet;
    QList<QMetaObject::Connection> FConnections;
};
