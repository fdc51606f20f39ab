// Stands in for the counter program in the updater's tests. The tests append a last line
// "version behaviour" to each copy of this file, so each copy is a program version of its own:
// it notes its version in "started.txt" of its folder, then
//   quit  ends at once, as a broken new version does;
//   close ends after a second, as the counter closes for the update;
//   stay  runs until a file "stop" appears in its folder or the folder goes (at most a minute).
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

namespace {

QList<QByteArray> ownTrailer() {
    QFile self(QCoreApplication::applicationFilePath());
    if (!self.open(QIODevice::ReadOnly) || self.size() < 64 || !self.seek(self.size() - 64))
        return {};
    const QByteArray tail = self.read(64).trimmed();
    return tail.mid(tail.lastIndexOf('\n') + 1).split(' ');
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QList<QByteArray> trailer = ownTrailer();
    if (trailer.size() != 2)
        return 2;
    const QDir folder(QCoreApplication::applicationDirPath());
    QFile started(folder.filePath(QStringLiteral("started.txt")));
    if (!started.open(QIODevice::WriteOnly | QIODevice::Append) ||
        started.write(trailer[0] + '\n') < 0)
        return 2;
    started.close();
    const QByteArray& behaviour = trailer[1];
    if (behaviour == "quit")
        return 1;
    const QDeadlineTimer end(behaviour == "close" ? 1000 : 60'000);
    while (!end.hasExpired() && folder.exists() && !folder.exists(QStringLiteral("stop")))
        QThread::msleep(20);
    return 0;
}
