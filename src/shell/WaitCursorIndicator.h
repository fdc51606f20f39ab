#pragma once

#include "service/BusyIndicator.h"

// The wait cursor over the whole application while a request blocks the window thread.
class WaitCursorIndicator final : public BusyIndicator {
public:
    void busyStarted() override;
    void busyEnded() override;
};
