/*
 * Creates the Qt application, starts the counter program with the executable's directory and runs
 * the event loop.
 */
#include "shell/CounterProgram.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    CounterProgram program(QCoreApplication::applicationDirPath());
    program.start();
    return QApplication::exec();
}
