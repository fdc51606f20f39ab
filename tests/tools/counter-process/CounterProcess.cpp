// The counter as a process of its own for the end-to-end tests: the real main window over a
// program folder, signed in by typing into its own sign-in screen, doing what a clerk does. At
// the step it is told it ends itself with SIGKILL, as a power cut ends the counter; otherwise it
// closes its window as the clerk does. Every text the clerk would read goes to standard output,
// one line each, so the test can tell what the clerk was told.
//
// kestrum_test_counter FOLDER BUSINESS-NO ACCOUNT PASSWORD pay BARCODE [STEP]
//     pays the bill in cash and prints its receipt; at STEP it dies:
//     journal: once the payment's journal row is written, before the request goes out
//     reply:   once the service's acceptance is shown
//     print:   once the receipt's print number came
// kestrum_test_counter FOLDER BUSINESS-NO ACCOUNT PASSWORD start
//     starts, signs in and closes once the start-up is done.
// kestrum_test_counter FOLDER BUSINESS-NO ACCOUNT PASSWORD door DOOR-PASSWORD
//     registers a card user with that door password in the controller the settings name.
#include "access/ControllerTestTab.h"
#include "access/DoorAccessTab.h"
#include "billing/FeeTab.h"
#include "controls/TQEdit.h"
#include "platform/sys/Clock.h"
#include "platform/ui/Dialogs.h"
#include "receipts/printing/ReceiptOutput.h"
#include "service/BusyIndicator.h"
#include "service/ServiceClient.h"
#include "service/SessionInfo.h"
#include "shell/MainForm.h"
#include "signin/LoginForm.h"
#include "support/KeyTyping.h"
#include "support/RecordingLauncher.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <cstdio>

namespace {

[[noreturn]] void dieHere(const char* step) {
    std::printf("killed: %s\n", step);
    std::fflush(stdout);
    ::raise(SIGKILL);
    std::abort();
}

void say(const QString& kind, const QString& text) {
    std::printf("%s: %s\n", qPrintable(kind), qPrintable(QString(text).replace(u'\n', u' ')));
    std::fflush(stdout);
}

// Prints every text and answers every question OK / Yes; a step ends the process when the
// clerk is told the payment went through.
class PrintingDialogs final : public Dialogs {
public:
    bool dieOnSuccess = false;

    void notice(const QString&, const QString& text) override {
        say(QStringLiteral("notice"), text);
        if (dieOnSuccess && text == QStringLiteral("交易成功！"))
            dieHere("reply");
    }
    bool confirmOkCancel(const QString&, const QString& text) override {
        say(QStringLiteral("confirm"), text);
        return true;
    }
    bool askYesNo(const QString&, const QString& text) override {
        say(QStringLiteral("ask"), text);
        return true;
    }
    std::optional<QString> inputBox(const QString&, const QString& prompt,
                                    const QString&) override {
        say(QStringLiteral("input"), prompt);
        return std::nullopt;
    }
    void generalError(const QString& text) override { say(QStringLiteral("error"), text); }
};

// The service client's busy signal marks the moment after the journal took the row and before
// the request leaves.
class DyingBusyIndicator final : public BusyIndicator {
public:
    bool armed = false;
    void busyStarted() override {
        if (armed)
            dieHere("journal");
    }
    void busyEnded() override {}
};

class DyingReceiptOutput final : public ReceiptOutput {
public:
    bool dieOnReceipt = false;
    void preview(const ReportRenderer&, const std::function<void()>& printed) override {
        if (dieOnReceipt)
            dieHere("print");
        say(QStringLiteral("receipt"), QStringLiteral("printed"));
        printed();
    }
    void print(const ReportRenderer&, const QString&) override {
        if (dieOnReceipt)
            dieHere("print");
        say(QStringLiteral("receipt"), QStringLiteral("printed"));
    }
};

// Calls step every 20 ms until it returns true.
void every20ms(std::function<bool()> step) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, step] {
        if (step()) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(20);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 6)
        return 2;
    const QString folder = arguments[1];
    const QString businessNumber = arguments[2];
    const QString account = arguments[3];
    const QString password = arguments[4];
    const QString action = arguments[5];
    const QString detail = arguments.value(6); // the bill's barcode, or the door password
    const QString step = arguments.value(7);

    SessionInfo session;
    DyingBusyIndicator busy;
    ServiceClient service(session, {}, &busy);
    PrintingDialogs dialogs;
    dialogs.dieOnSuccess = step == QStringLiteral("reply");
    DyingReceiptOutput output;
    output.dieOnReceipt = step == QStringLiteral("print");
    SystemClock clock;
    RecordingLauncher launcher;
    TMainForm form(session, service, dialogs, clock, folder,
                   RunningProgram{folder + QStringLiteral("Kestrum"), launcher}, &output);

    every20ms([&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* signIn = qobject_cast<TLoginForm*>(widget);
            if (signIn && signIn->isVisible()) {
                for (auto [box, text] :
                     {std::pair{signIn->Edit3, businessNumber}, std::pair{signIn->Edit1, account},
                      std::pair{signIn->Edit2, password}}) {
                    typeInto(box, text);
                }
                signIn->Button1->click();
                return true;
            }
        }
        return false;
    });
    // The start-up is done once the bill record exists: it is made after the sign-in, and the
    // loads that follow run without returning to the event loop.
    every20ms([&] {
        if (!session.signedIn() || !form.state().cds_main_.Active())
            return false;
        say(QStringLiteral("started"), session.AccountName);
        if (action == QStringLiteral("door")) {
            DoorAccessTab& door = *form.TabSheet5();
            typeInto(door.Edit10, QStringLiteral("31"));
            typeInto(door.Edit14, QStringLiteral("3512009"));
            typeInto(door.Edit15, QStringLiteral("王志明"));
            typeInto(door.Edit16, detail);
            door.Button5->click();
            say(QStringLiteral("registered"), form.TabSheet4()->Memo3->toPlainText().isEmpty()
                                                  ? QStringLiteral("no exchange")
                                                  : QStringLiteral("exchange logged"));
        }
        if (action != QStringLiteral("pay")) {
            form.close();
            return true;
        }
        FeeTab& tab = *form.TabSheet1();
        tab.Edit1->setText(detail);
        QTest::keyClick(tab.Edit1, Qt::Key_Return);
        if (!tab.BitBtn5->isEnabled()) {
            say(QStringLiteral("failed"), QStringLiteral("the bill cannot be paid"));
            QCoreApplication::exit(3);
            return true;
        }
        busy.armed = step == QStringLiteral("journal");
        tab.BitBtn5->click();
        busy.armed = false;
        tab.BitBtn10->click();
        say(QStringLiteral("paid"), detail);
        form.close();
        return true;
    });
    QTimer::singleShot(60'000, [] {
        say(QStringLiteral("failed"), QStringLiteral("timed out"));
        QCoreApplication::exit(4);
    });
    form.show();
    return QApplication::exec();
}
