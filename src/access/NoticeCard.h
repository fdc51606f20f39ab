#pragma once

#include "access/ControllerUser.h"

class NoticeTable;

// The card user that delivering the notice table's current row writes into the controller, or
// why that row writes nothing.
struct NoticeCard {
    ControllerUser user;
    QString refusal; // empty when the user can be written; else the row's remark

    // An empty user ID counts as 0. Throws std::runtime_error when the card number is empty or
    // not a whole number: the service sent something other than a card, and the check stops.
    static NoticeCard ofCurrentRow(NoticeTable& notices);
};
