#pragma once

#include <QString>

// What the sign-in window does to the main window, which it may not know.
class SignInHost {
public:
    virtual ~SignInHost() = default;

    // Status-bar panels 0 and 1.
    virtual void showAccount(const QString& companyName, const QString& accountName) = 0;
    // The overdue-discount check box.
    virtual void setOverdueDiscount(bool on) = 0;
    virtual void showMainWindow() = 0;
    // Ends the program: nobody signed in.
    virtual void closeMainWindow() = 0;
};
