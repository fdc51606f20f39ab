#pragma once

// Tells the clerk that the window thread is blocked by a request. The window layer shows the
// wait cursor; a client without a window passes none.
class BusyIndicator {
public:
    virtual ~BusyIndicator() = default;

    // Every start is followed by one end; requests never overlap, but the pairs may nest.
    virtual void busyStarted() = 0;
    virtual void busyEnded() = 0;
};
