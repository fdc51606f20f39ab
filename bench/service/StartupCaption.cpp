// The smallest Qt window program that shows the sign-in window's Chinese words: the yardstick
// for the counter's start-up with the cost of finding and opening a Chinese font on both sides.
#include "StartupProbe.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    reportFirstWindow(application, "QLabel");
    QLabel window(QStringLiteral("統一編號：帳號：密碼：登入"));
    window.setWindowTitle(QStringLiteral("登入系統"));
    window.show();
    return QApplication::exec();
}
