#include "shell/CounterProgram.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("翔岳POS刷卡系統"));
    CounterProgram program(QCoreApplication::applicationDirPath());
    program.start();
    return QApplication::exec();
}
