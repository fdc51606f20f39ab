// Writes PNG pages of the receipt layouts filled with sample values, for a person to look at.
// Usage: kestrum-render-layouts <folder> [dots per inch, default 150]

#include "LayoutPages.h"

#include <QGuiApplication>
#include <QTextStream>
#include <exception>

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() < 2 || arguments.size() > 3 || arguments.at(1).startsWith(u'-')) {
        err << "usage: kestrum-render-layouts <folder> [dots per inch]\n";
        return 2;
    }
    bool isNumber = true;
    const double dotsPerInch = arguments.size() == 3 ? arguments.at(2).toDouble(&isNumber) : 150;
    if (!isNumber || dotsPerInch < 48 || dotsPerInch > 1200) {
        err << "dots per inch must be a number from 48 to 1200\n";
        return 2;
    }
    try {
        const QStringList written = LayoutPages(arguments.at(1), dotsPerInch).writeAll();
        for (const QString& path : written)
            out << path << '\n';
    } catch (const std::exception& error) {
        err << error.what() << '\n';
        return 1;
    }
    return 0;
}
