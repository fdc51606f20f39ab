// The counter as it starts at the counter, stopped when its sign-in window appears.
#include "StartupProbe.h"
#include "shell/CounterProgram.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    reportFirstWindow(application, "TLoginForm");
    CounterProgram program(QCoreApplication::applicationDirPath());
    program.start();
    return QApplication::exec();
}
