#pragma once

#include "TerminalSimulator.h"
#include "billing/FeeTab.h"
#include "controls/TQEdit.h"
#include "payment/DeviceTestTab.h"
#include "payment/PaymentJournal.h"
#include "service/ServiceClient.h"
#include "service/SessionInfo.h"
#include "shell/MainForm.h"
#include "support/HttpsTestServer.h"
#include "support/RecordingDialogs.h"
#include "support/RecordingLauncher.h"
#include "support/TemporaryProgramFolder.h"
#include "support/TestBill.h"
#include "support/TestClock.h"
#include "support/TestSession.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

// The main window signed in to community C01 over a scripted service, with the card terminal on
// a simulated one and the drawer port mapped to drawerDevice; moreSettings go at the end of the
// settings file. The pickers load address 501; every bill query finds household ADDR9 with 2600
// due.
struct CounterFixture {
    devices::TerminalSimulator terminal;
    HttpsTestServer server;
    TemporaryProgramFolder folder;
    SessionInfo session;
    ServiceClient service{session};
    RecordingDialogs dialogs;
    TestClock clock;
    RecordingLauncher launcher;
    std::unique_ptr<TMainForm> form;

    explicit CounterFixture(const QString& drawerDevice,
                            devices::TerminalScript terminalScript = {},
                            ReceiptOutput* receiptOutput = nullptr,
                            const QString& moreSettings = {})
        : terminal(std::move(terminalScript)) {
        folder.writeSettings(
            QStringLiteral("[Service]\r\nBaseUrl=%1\r\nCaFile=%2\r\n")
                .arg(server.baseUrl(), server.caFile()) +
            QStringLiteral(
                "[Serial]\r\nCOM4=%1\r\nCOM5=%2\r\n[Auto]\r\nComPort=4\r\nMoneyPort=5\r\n")
                .arg(terminal.devicePath(), drawerDevice) +
            moreSettings);
        // The update step finds its updater and nothing newer: these tests look at payments,
        // where the marker "InUpdate.ini" would change what the buttons do.
        QFile(folder.path() + QStringLiteral("CloseRun.exe")).open(QIODevice::WriteOnly);
        server.reply(QStringLiteral("pc_fileUpdate.php"), "out=0,2018-01-01 09:00:00");
        signInToTestCommunity(session, service, server, folder.path());
        server.reply(QStringLiteral("pc_manageFeeDiscount.php"), "out=Y\n[]");
        server.reply(QStringLiteral("pc_getOther3.php"), "out=Y\n[]");
        server.replySequence(QStringLiteral("app_listaddressresident4.php"),
                             {"out=Y\n[{\"id\":\"11\",\"name\":\"中正路\"}]", "out=Y\n[]"});
        server.replySequence(QStringLiteral("app_getAddressAlias.php"),
                             {"out=Y\n[{\"addressid\":null,\"id\":\"5\",\"name\":\"A棟\"},"
                              "{\"addressid\":null,\"id\":\"6\",\"name\":\"B棟\"}]",
                              "out=Y\n[{\"addressid\":\"501\",\"id\":\"51\",\"name\":\"A1\"}]"});
        server.reply(QStringLiteral("pc_managefeepay4_getData.php"), replyBody(testBillFields()));
        form = std::make_unique<TMainForm>(session, service, dialogs, clock, folder.path(),
                                           RunningProgram{folder.path() + "Kestrum", launcher},
                                           receiptOutput);
    }

    FeeTab& tab() const { return *form->TabSheet1(); }
    QString log() const { return form->TabSheet2()->Memo1->toPlainText(); }

    void scanBarcode(const QString& barcode) {
        tab().Edit1->setText(barcode);
        QTest::keyClick(tab().Edit1, Qt::Key_Return);
    }

    // Confirms and pays with the button.
    void pay(QPushButton* button) {
        dialogs.scriptAnswer(true);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    std::vector<RecordedRequest> requestsTo(const QString& path) const {
        std::vector<RecordedRequest> found;
        for (const RecordedRequest& request : server.requests())
            if (request.path == u'/' + path)
                found.push_back(request);
        return found;
    }

    // The requests journalled; the drawer kicks the journal also keeps are left out.
    QList<JournalRecord> journal() const {
        PaymentJournal journal(PaymentJournal::pathIn(folder.path()), clock);
        QList<JournalRecord> requests = journal.records();
        requests.removeIf([](const JournalRecord& record) {
            return record.entry.operation == JournalOperation::DrawerKick;
        });
        return requests;
    }

    QString receiptField(int row, const QString& name) const {
        ReceiptRecord& record = form->state().cds_main_;
        record.SetRecNo(row);
        return record.FieldByName(name).DisplayText();
    }
};
