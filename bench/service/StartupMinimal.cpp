// The smallest Qt window program: the yardstick for the counter's start-up.
#include "StartupProbe.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    reportFirstWindow(application, "QWidget");
    QWidget window;
    window.setWindowTitle(QStringLiteral("minimal"));
    window.show();
    return QApplication::exec();
}
