/*
 * Checks that log lines added inside nested batches wait and then appear together in a text box,
 * and that flush shows them early. Each test reads the box itself, by its text and its count of
 * paragraphs.
 */
#include "platform/ui/BatchedMemoLog.h"

#include <QPlainTextEdit>
#include <QTest>

// A handler's lines reach the memo when its outermost batch ends, as the same paragraphs that
// one append per line would have made.
class BatchedMemoLogTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheLinesOfABatchAtItsEnd() {
        QPlainTextEdit memo;
        BatchedMemoLog log(memo);
        log.add(QStringLiteral("巡邏連線到COM3"));
        QCOMPARE(memo.toPlainText(), QStringLiteral("巡邏連線到COM3"));
        {
            const BatchedMemoLog::Batch handler(log);
            log.add(QStringLiteral("收到：55 AA"));
            {
                const BatchedMemoLog::Batch upload(log);
                // An empty line must survive the joining as a paragraph of its own.
                log.add(QString());
                log.add(QStringLiteral("巡邏上傳成功（E51234）：已登錄"));
            }
            // The inner batch has ended, but the outer one is open, so the box still holds only
            // its first line.
            QCOMPARE(memo.document()->blockCount(), 1);
            log.add(QStringLiteral("送出：59"));
        }
        // One line from before the batch and four from within it, the empty one included, make 5.
        QCOMPARE(memo.document()->blockCount(), 5);
        QCOMPARE(memo.toPlainText(), QStringLiteral("巡邏連線到COM3\n收到：55 AA\n\n"
                                                    "巡邏上傳成功（E51234）：已登錄\n送出：59"));
    }

    void flushShowsWhatWaitsBeforeTheBatchEnds() {
        QPlainTextEdit memo;
        BatchedMemoLog log(memo);
        const BatchedMemoLog::Batch handler(log);
        log.add(QStringLiteral("操作錯誤！"));
        log.flush();
        QCOMPARE(memo.toPlainText(), QStringLiteral("操作錯誤！"));
        // Nothing waits any more, so a second flush must not add an empty paragraph.
        log.flush();
        QCOMPARE(memo.document()->blockCount(), 1);
    }
};

// QPlainTextEdit is a widget and needs an application object, which this main creates.
QTEST_MAIN(BatchedMemoLogTest)
#include "BatchedMemoLogTest.moc"
