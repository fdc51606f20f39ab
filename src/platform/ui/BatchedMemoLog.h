#pragma once

#include <QString>
#include <QStringList>

class QPlainTextEdit;

// A log memo that takes the lines of one handler in a single append. Each append lays out and
// scrolls the memo, which costs more than the serial and network work it reports when a device
// sends a thousand records; nothing is painted before the handler returns anyway.
class BatchedMemoLog {
public:
    explicit BatchedMemoLog(QPlainTextEdit& memo);

    // Lines added while a batch is open wait for its end; outside a batch they show at once.
    void add(const QString& line);
    // Shows what waits now, before something that needs the log up to date (a notice).
    void flush();

    // Opened at the start of a handler. Batches nest: the outermost one shows the lines.
    class Batch {
    public:
        explicit Batch(BatchedMemoLog& log);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        BatchedMemoLog& m_log;
    };

private:
    QPlainTextEdit& m_memo;
    QStringList m_waiting;
    int m_openBatches = 0;
};
