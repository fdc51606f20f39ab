/*
 * Keeps one set of signal connections from the current table to the bar, replaced as a whole
 * whenever another table is set.
 */
#include "controls/NBDataLink.h"

#include "controls/CSDBNavBar.h"
#include "platform/dataset/MemoryTable.h"

TNBDataLink::TNBDataLink(TCSDBNavBar& bar)
    : FCSDBNavBar(&bar) {}

TNBDataLink::~TNBDataLink() {
    disconnectAll();
    FCSDBNavBar = nullptr;
}

void TNBDataLink::disconnectAll() {
    for (const QMetaObject::Connection& connection : FConnections)
        QObject::disconnect(connection);
    FConnections.clear();
}

void TNBDataLink::setDataSet(MemoryTable* table) {
    // The old table's connections go first; otherwise it would keep driving the bar after the
    // switch.
    disconnectAll();
    FDataSet = table;
    if (table != nullptr) {
        TCSDBNavBar* bar = FCSDBNavBar;
        const auto data = [bar] { bar->updateButtons(TCSDBNavBar::dataButtons()); };
        const auto editingButtons = [bar] { bar->updateButtons(TCSDBNavBar::editingButtons()); };
        FConnections = {
            QObject::connect(table, &MemoryTable::activeChanged, bar, &TCSDBNavBar::UpdateEnable),
            QObject::connect(table, &MemoryTable::dataSetChanged, bar, data),
            QObject::connect(table, &MemoryTable::recordMoved, bar, data),
            QObject::connect(table, &MemoryTable::editingChanged, bar, editingButtons),
        };
    }
    // Runs for a null table too, when no signal will come to update the buttons.
    FCSDBNavBar->UpdateEnable();
}

// FDataSet is a QPointer, so a destroyed table reads as null and counts as inactive.
bool TNBDataLink::active() const {
    return FDataSet && FDataSet->Active();
}

bool TNBDataLink::editing() const {
    return FDataSet && FDataSet->IsEditing();
}
