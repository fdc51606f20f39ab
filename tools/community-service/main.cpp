// The stand-in community web service: HTTPS on 127.0.0.1 with the demo data in SQLite.
#include "CommunityServer.h"
#include "CommunityService.h"
#include "TestCertificateAuthority.h"
#include "UpdateSigner.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <csignal>
#include <fstream>
#include <iostream>

namespace {

void writeReadyFile(const QString& path, const std::string& url, const std::string& caFile,
                    const std::string& updateKey) {
    // Written whole and renamed into place, so a script that sees the file can read it.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw std::runtime_error("cannot write the ready file " + path.toStdString());
    }
    file.write(QByteArray::fromStdString("url=" + url + "\nca=" + caFile +
                                         "\nupdatekey=" + updateKey + "\n"));
    // Covers the unchecked write above too: QSaveFile remembers a failed write and then refuses to
    // commit.
    if (!file.commit()) {
        throw std::runtime_error("cannot write the ready file " + path.toStdString());
    }
}

// Works only while both signals are blocked, which main does first; the set here must match the
// one there. A signal that came during the start is still pending and ends the wait at once.
int waitForStopSignal() {
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    int received = 0;
    sigwait(&stopSignals, &received);
    return received;
}

} // namespace

int main(int argc, char* argv[]) {
    // The stop stopSignals are taken by sigwait; every thread started later inherits the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Has to come before anything that may start a thread. A thread with these signals open would
    // let their default action end the process before server.stop() is reached.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("community-service"));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Stand-in community-management web service on https://127.0.0.1."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Port to listen on; 0 takes any free port."),
                                        QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption dataOption(
        QStringLiteral("data"), QStringLiteral("Folder for the database and the certificates."),
        QStringLiteral("folder"), QStringLiteral("community-service-data"));
    const QCommandLineOption resetOption(QStringLiteral("reset"),
                                         QStringLiteral("Start again from the demo data."));
    const QCommandLineOption readyOption(
        QStringLiteral("ready-file"),
        QStringLiteral("Written with url=, ca= and updatekey= lines once the service answers."),
        QStringLiteral("file"));
    const QCommandLineOption logOption(QStringLiteral("log"),
                                       QStringLiteral("Request log file (default: stderr)."),
                                       QStringLiteral("file"));
    const QCommandLineOption programOption(
        QStringLiteral("program-file"),
        QStringLiteral("Program file handed out by the self-update, with its file time."),
        QStringLiteral("file"));
    const QCommandLineOption updaterOption(
        QStringLiteral("updater-file"),
        QStringLiteral("Updater handed out as CloseRun.exe, with its file time."),
        QStringLiteral("file"));
    parser.addOptions({portOption, dataOption, resetOption, readyOption, logOption, programOption,
                       updaterOption});
    // Ends the process itself on --help or an unknown option, before a folder or file is touched.
    parser.process(application);

    try {
        // toInt gives 0 for text that is no number, and 0 is a valid port here. Without the flag,
        // "80a" would quietly listen on any free port.
        bool portIsNumber = false;
        const int port = parser.value(portOption).toInt(&portIsNumber);
        if (!portIsNumber || port < 0 || port > 65535) {
            throw std::runtime_error("--port must be a number from 0 to 65535");
        }
        const QDir dataFolder(parser.value(dataOption));
        // mkpath also succeeds when the folder is already there, so a second start passes.
        if (!QDir().mkpath(dataFolder.absolutePath())) {
            throw std::runtime_error("cannot create " + dataFolder.absolutePath().toStdString());
        }
        const std::string databasePath =
            dataFolder.absoluteFilePath(QStringLiteral("community.sqlite")).toStdString();
        if (parser.isSet(resetOption)) {
            // SQLite keeps its write-ahead log and shared memory beside the database, and a
            // leftover log must not meet a new database. The removal comes before the service is
            // given the path. A file that is not there is no error, and the signing key and
            // certificates stay as they are.
            for (const char* suffix : {"", "-wal", "-shm"}) {
                QFile::remove(QString::fromStdString(databasePath + suffix));
            }
        }
        // Declared ahead of the service, which is given a pointer to it: locals are destroyed in
        // reverse order, so the stream outlives the service.
        std::ofstream logFile;
        if (parser.isSet(logOption)) {
            logFile.open(parser.value(logOption).toStdString(), std::ios::app);
            if (!logFile) {
                throw std::runtime_error("cannot open the log file");
            }
        }
        CommunityService service(
            databasePath, [] { return QDateTime::currentDateTime(); },
            logFile.is_open() ? static_cast<std::ostream*>(&logFile) : &std::cerr);
        if (parser.isSet(programOption)) {
            const QString path = parser.value(programOption);
            // The program is stored under the last part of its path, so /tmp/build/a.exe becomes
            // a.exe. The updater below gets a fixed name whatever its file is called on disk.
            service.putUpdateFile(QFileInfo(path).fileName().toStdString(), true,
                                  path.toStdString());
        }
        if (parser.isSet(updaterOption)) {
            service.putUpdateFile("CloseRun.exe", false, parser.value(updaterOption).toStdString());
        }
        const UpdateSigner signer(
            dataFolder.absoluteFilePath(QStringLiteral("update-signing-key.pem")).toStdString());
        // Only the address is handed over, before the server starts, so the first request already
        // finds a signer.
        service.data().updateSigner = &signer;
        const QString tlsFolder = dataFolder.absoluteFilePath(QStringLiteral("tls"));
        QDir().mkpath(tlsFolder);
        // The names are the two a client on this machine may use to reach the server.
        const auto certificates =
            kestrum::tls::writeCertificates(tlsFolder.toStdString(), {"localhost", "127.0.0.1"});
        CommunityServer server(service.dispatcher(), certificates.serverCertificate,
                               certificates.serverKey);
        server.start(port);
        // Printed after the start, because with --port 0 the port is chosen only then. std::endl
        // flushes, so a script reading through a pipe gets the lines while the service runs on.
        std::cout << "url=" << server.baseUrl() << "\nca=" << certificates.caCertificate
                  << "\nupdatekey=" << signer.publicKeyBase64() << std::endl;
        // Comes after server.start, so the file's appearance tells a waiting script that the
        // service has started.
        if (parser.isSet(readyOption)) {
            writeReadyFile(parser.value(readyOption), server.baseUrl(), certificates.caCertificate,
                           signer.publicKeyBase64());
        }
        waitForStopSignal();
        server.stop();
    } catch (const std::exception& error) {
        // A failure in any step of the try block ends up here as one line on stderr and exit code
        // 1; a stop by signal returns 0.
        std::cerr << "community-service: " << error.what() << std::endl;
        return 1;
    }
    return 0;
}
