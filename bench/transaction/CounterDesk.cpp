#include "CounterDesk.h"

#include "StandInService.h"
#include "billing/FeeTab.h"
#include "billing/ManagementFeeSheet.h"
#include "controls/TQComboBox.h"
#include "controls/TQEdit.h"
#include "signin/LoginForm.h"
#include "support/KeyTyping.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <stdexcept>

namespace {

// The demo community's counter account.
const QString kBusinessNumber = QStringLiteral("24536871");
const QString kAccount = QStringLiteral("counter");
const QString kPassword = QStringLiteral("demo1234");
constexpr int kStartUpLimitMs = 30'000;

[[noreturn]] void fail(const QString& what) {
    throw std::runtime_error(what.toStdString());
}

} // namespace

CounterDesk::CounterDesk(const StandInService& service, const QString& pdfFolder,
                         ReceiptOutput* output) {
    m_folder.writeSettings(QStringLiteral("[Service]\r\nBaseUrl=%1\r\nCaFile=%2\r\n"
                                          "[Print]\r\nA4paper=0\r\nNums=3\r\nPdfDir=%3\r\n")
                               .arg(service.baseUrl(), service.caFile(), pdfFolder));
    // The update finds its updater and asks the service, which has nothing newer.
    QFile(m_folder.path() + QStringLiteral("CloseRun.exe")).open(QIODevice::WriteOnly);
    m_form = std::make_unique<TMainForm>(
        m_session, m_service, m_dialogs, m_clock, m_folder.path(),
        RunningProgram{m_folder.path() + QStringLiteral("Kestrum"), m_launcher}, output);
    signIn();
}

void CounterDesk::signIn() {
    // Showing the window starts the start-up, whose modal sign-in screen is filled in from the
    // event loop it runs. The start-up is done once the bill record exists: it is made after the
    // sign-in, and the loads that follow run without returning to the event loop.
    QEventLoop startUp;
    QTimer step;
    QObject::connect(&step, &QTimer::timeout, [&] {
        if (m_session.signedIn() && m_form->state().cds_main_.Active()) {
            startUp.quit();
            return;
        }
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* screen = qobject_cast<TLoginForm*>(widget);
            if (!screen || !screen->isVisible() || !screen->Edit1->text().isEmpty())
                continue;
            typeInto(screen->Edit3, kBusinessNumber);
            typeInto(screen->Edit1, kAccount);
            typeInto(screen->Edit2, kPassword);
            screen->Button1->click();
        }
    });
    step.start(10);
    QTimer::singleShot(kStartUpLimitMs, &startUp, &QEventLoop::quit);
    m_form->show();
    startUp.exec();
    if (!m_session.signedIn())
        fail(QStringLiteral("the counter did not sign in: ") + m_dialogs.errors.join(u' '));
}

void CounterDesk::transact(const QString& barcode) {
    m_dialogs.clear();
    FeeTab& tab = *m_form->TabSheet1();
    tab.Edit1->setText(barcode);
    QTest::keyClick(tab.Edit1, Qt::Key_Return);
    if (!tab.BitBtn5->isEnabled())
        fail(QStringLiteral("the bill cannot be paid: ") + m_dialogs.notices.join(u' '));
    QTest::keyClick(tab.TabSheet10->QComboBox4, Qt::Key_Down);
    QTest::mouseClick(tab.BitBtn5, Qt::LeftButton);
    if (!m_dialogs.notices.contains(QStringLiteral("交易成功！")))
        fail(QStringLiteral("the payment did not go through: ") + m_dialogs.notices.join(u' '));
    QTest::mouseClick(tab.BitBtn10, Qt::LeftButton);
    if (!m_dialogs.errors.isEmpty())
        fail(QStringLiteral("the receipt did not print: ") + m_dialogs.errors.join(u' '));
}
