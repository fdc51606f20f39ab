#include "platform/sys/Clock.h"
#include "platform/ui/MessageBoxDialogs.h"
#include "service/ServiceClient.h"
#include "service/SessionInfo.h"
#include "shell/main.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("翔岳POS刷卡系統"));

    SessionInfo session;
    ServiceClient service(session);
    MessageBoxDialogs dialogs;
    SystemClock clock;
    TMainForm mainForm(session, service, dialogs, clock, QCoreApplication::applicationDirPath());
    mainForm.showMaximized();
    return QApplication::exec();
}
