#pragma once

// Shows the wait cursor while the window thread is blocked by a request. Without a window
// application (a command-line tool, a test) it does nothing.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool m_shown;
};
