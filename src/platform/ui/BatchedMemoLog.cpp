#include "platform/ui/BatchedMemoLog.h"

#include <QPlainTextEdit>

BatchedMemoLog::BatchedMemoLog(QPlainTextEdit& memo)
    : m_memo(memo) {}

void BatchedMemoLog::add(const QString& line) {
    m_waiting.append(line);
    if (m_openBatches == 0)
        flush();
}

void BatchedMemoLog::flush() {
    if (m_waiting.isEmpty())
        return;
    // A line break inside the text starts a new paragraph, as a separate append would.
    m_memo.appendPlainText(m_waiting.join(QLatin1Char('\n')));
    m_waiting.clear();
}

BatchedMemoLog::Batch::Batch(BatchedMemoLog& log)
    : m_log(log) {
    ++m_log.m_openBatches;
}

BatchedMemoLog::Batch::~Batch() {
    if (--m_log.m_openBatches == 0)
        m_log.flush();
}
