#pragma once

#include <QString>

// "CloseRun.log" in the program folder: one dated line per step, appended, so the office can see
// afterwards what the last updates did. Each line goes to the standard error output as well.
class UpdaterLog {
public:
    explicit UpdaterLog(const QString& folder);

    void write(const QString& text) const;

private:
    QString m_path;
};
