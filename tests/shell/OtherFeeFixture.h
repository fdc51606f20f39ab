/*
 * Drives the counter window through a payment of other fees and reads back what came of it. The
 * constructor scripts the service's replies, shows the form and returns once the items are loaded;
 * press() and tick() then act through real mouse events. The getters read the form's live state,
 * while the remaining queries read the requests, journal rows and terminal frames recorded so far.
 */
#pragma once

#include "CounterFixture.h"
#include "billing/AmountBox.h"
#include "controls/GTIDBGrid.h"
#include "otherfees/OtherFeeTable.h"

#include <QPushButton>
#include <QTest>

inline const QString kItemsPath = QStringLiteral("pc_getOther3.php");
inline const QString kOtherPayPath = QStringLiteral("pc_managefeeother4_pay.php");

// Three items: 4 at 300, 7 with no fee, 9 at 1,200.
inline const QByteArray kItems = "out=Y\n[{\"id\":\"4\",\"item\":\"汽車位清潔費\",\"fee\":\"300\"},"
                                 "{\"id\":\"7\",\"item\":\"游泳池\",\"fee\":null,\"extra\":\"x\"},"
                                 "{\"id\":\"9\",\"item\":\"磁扣工本費\",\"fee\":\"1200\"}]";

// The counter with the community's items loaded, shown on a screen so the grid can be clicked;
// the terminal approves every sale after 1.5 seconds. Receipts go to receiptOutput when given.
struct OtherFeeFixture : CounterFixture {
    explicit OtherFeeFixture(const QString& drawerDevice, const QByteArray& items = kItems,
                             ReceiptOutput* receiptOutput = nullptr,
                             const QString& moreSettings = {})
        : CounterFixture(drawerDevice, devices::TerminalScript{{"0000"}, "0000", 1500, true},
                         receiptOutput, moreSettings) {
        server.reply(kItemsPath, items);
        // The receipt tests expect these same names and addresses on paper. The characters #13#10
        // arrive as plain text and are expected there as a line break.
        server.reply(kOtherPayPath,
                     "out=Y,OTHER1,A棟3樓,中正路1號,王大明,陳小姐,請於月底前#13#10繳清");
        form->resize(1200, 800);
        form->show(); // the start-up runs once the window is on screen
        // Waits for both the open table and the request, so that a test starts with the items in
        // place. A timeout records a failure and leaves this constructor, but the calling test
        // still runs on.
        QTRY_VERIFY(form->state().cds_other_.Active() && !requestsTo(kItemsPath).empty());
    }

    TGTIDBGrid& grid() const { return *form->findChild<TGTIDBGrid*>("GTIDBGrid2"); }
    OtherFeeTable& items() const { return form->state().cds_other_; }
    QString amount() const { return tab().Amounts->Edit3->text(); }
    QString ticked() const { return form->state().gs_Other3; }

    // The four-argument arg() fills all places in one pass, so a percent sign in an item's name is
    // not taken for a placeholder.
    QStringList rows() const {
        QStringList shown;
        OtherFeeTable& table = items();
        for (qsizetype position = 0; position < table.RecordCount(); ++position)
            shown << QStringLiteral("%1 %2 %3 %4")
                         .arg(table.FieldAtPosition(0, position).AsString(),
                              table.FieldAtPosition(1, position).AsString(),
                              table.FieldAtPosition(2, position).AsString(),
                              table.FieldAtPosition(3, position).AsString());
        return shown;
    }

    void press(const char* button) {
        QTest::mouseClick(form->findChild<QPushButton*>(button), Qt::LeftButton);
    }
    // A click on the tick of the item at the position, as the clerk clicks it.
    void tick(int position) {
        // visualRect() answers in viewport coordinates, hence the click on the viewport; the row
        // must be scrolled into view.
        TGTIDBGrid& view = grid();
        const QPoint centre = view.visualRect(view.model()->index(position, 0)).center();
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, centre);
    }
    // Returns at once when the timer is not running, so call it after the step that starts the
    // recount.
    void waitForRecount() { QTRY_VERIFY(!form->TimerOther.isActive()); }

    // The form of the latest posting, or an empty list when nothing was posted.
    std::vector<std::pair<QString, QString>> postedFields() const {
        const std::vector<RecordedRequest> posts = requestsTo(kOtherPayPath);
        return posts.empty() ? std::vector<std::pair<QString, QString>>() : posts.back().form;
    }
    QList<JournalRecord> journalOf(JournalOperation operation) const {
        QList<JournalRecord> found;
        for (const JournalRecord& record : journal())
            if (record.entry.operation == operation)
                found << record;
        return found;
    }
    QByteArrayList amountsSentToTerminal() const {
        QByteArrayList amounts;
        for (const devices::TerminalRequest& request : terminal.device().requests())
            if (request.kind == devices::TerminalRequest::Kind::Sale)
                amounts << request.amountText;
        return amounts;
    }
};
