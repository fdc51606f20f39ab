#include "platform/net/TcpConnection.h"

#include "support/ThrownText.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <memory>

using namespace std::chrono_literals;

namespace {

// Short, so that the cases that wait out a limit stay quick.
constexpr std::chrono::milliseconds Limit = 200ms;
// What a call may take beyond its limit on a loaded machine.
constexpr qint64 SlackMs = 500;

QHostAddress address(const char* text) {
    return QHostAddress(QString::fromLatin1(text));
}

// A loopback port on which nothing listens.
quint16 closedPort() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

// A peer on this machine, driven by the test between the connection's blocking calls: the
// system keeps what either side sends until the other reads it.
struct Peer {
    QTcpServer server;
    std::unique_ptr<QTcpSocket> socket;

    bool listen(const QHostAddress& host = QHostAddress::LocalHost) { return server.listen(host); }
    quint16 port() const { return server.serverPort(); }
    bool accept() {
        if (!server.waitForNewConnection(2000))
            return false;
        socket.reset(server.nextPendingConnection());
        return socket != nullptr;
    }
    void send(const QByteArray& bytes) {
        socket->write(bytes);
        while (socket->bytesToWrite() > 0 && socket->waitForBytesWritten(2000)) {
        }
    }
    QByteArray receive(qsizetype count) {
        QByteArray bytes;
        while (bytes.size() < count && socket->waitForReadyRead(2000))
            bytes += socket->read(count - bytes.size());
        return bytes;
    }
};

} // namespace

class TcpConnectionTest : public QObject {
    Q_OBJECT

private slots:
    void exchangesBytesWithAListener_data() {
        QTest::addColumn<QHostAddress>("listenOn");
        QTest::addColumn<QString>("host");
        QTest::newRow("IPv4") << QHostAddress(QHostAddress::LocalHost) << "127.0.0.1";
        QTest::newRow("IPv6") << QHostAddress(QHostAddress::LocalHostIPv6) << "::1";
    }
    void exchangesBytesWithAListener() {
        QFETCH(QHostAddress, listenOn);
        QFETCH(QString, host);
        Peer peer;
        if (!peer.listen(listenOn))
            QSKIP("this machine has no loopback for the family");
        TcpConnection connection;
        connection.open(QHostAddress(host), peer.port(), Limit);
        QVERIFY(connection.isOpen());
        QVERIFY(peer.accept());

        connection.write("request", Limit);
        QCOMPARE(peer.receive(7), QByteArray("request"));
        peer.send("reply, and more");
        QCOMPARE(connection.readExactly(5, Limit), QByteArray("reply"));
        QCOMPARE(connection.readExactly(10, Limit), QByteArray(", and more"));
    }

    void refusedConnectionFailsAtOnce() {
        const quint16 port = closedPort();
        TcpConnection connection;
        QElapsedTimer elapsed;
        elapsed.start();
        QCOMPARE(errorOf([&] { connection.open(address("127.0.0.1"), port, 5s); }),
                 QStringLiteral("無法連線到 127.0.0.1:%1：對方拒絕連線").arg(port));
        QVERIFY2(elapsed.elapsed() < SlackMs, qPrintable(QString::number(elapsed.elapsed())));
        QVERIFY(!connection.isOpen());
        QCOMPARE(errorOf([&] { connection.readExactly(1, Limit); }),
                 QStringLiteral("沒有連線，無法收取回覆"));
    }

    // A short or missing reply fails the read with the count that came: at once when the peer
    // hangs up, at the limit when it stays silent.
    void readFailsWithTheCountThatCame_data() {
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<bool>("hangsUp");
        QTest::addColumn<QString>("error"); // with the port to fill in
        QTest::newRow("sends fewer, hangs up")
            << QByteArray("abc") << true
            << "127.0.0.1:%1 在回覆途中中斷連線（應收 8 位元組，只收到 3 位元組）：對方關閉了連線";
        QTest::newRow("hangs up at once")
            << QByteArray() << true
            << "127.0.0.1:%1 在回覆途中中斷連線（應收 8 位元組，只收到 0 位元組）：對方關閉了連線";
        QTest::newRow("silent") << QByteArray() << false
                                << "127.0.0.1:%1 在 200 毫秒內沒有送來完整回覆（應收 8 "
                                   "位元組，只收到 0 位元組）";
        QTest::newRow("sends fewer, stays")
            << QByteArray("abc") << false
            << "127.0.0.1:%1 在 200 毫秒內沒有送來完整回覆（應收 8 位元組，只收到 3 位元組）";
    }
    void readFailsWithTheCountThatCame() {
        QFETCH(QByteArray, sent);
        QFETCH(bool, hangsUp);
        QFETCH(QString, error);
        Peer peer;
        QVERIFY(peer.listen());
        TcpConnection connection;
        connection.open(address("127.0.0.1"), peer.port(), Limit);
        QVERIFY(peer.accept());
        peer.send(sent);
        if (hangsUp)
            peer.socket->close();

        QElapsedTimer elapsed;
        elapsed.start();
        QCOMPARE(errorOf([&] { connection.readExactly(8, Limit); }), error.arg(peer.port()));
        const qint64 took = elapsed.elapsed();
        if (hangsUp)
            QVERIFY2(took < Limit.count(), qPrintable(QString::number(took)));
        else
            QVERIFY2(took >= Limit.count() && took < Limit.count() + SlackMs,
                     qPrintable(QString::number(took)));
        QVERIFY(!connection.isOpen());
    }

    // Writing to a peer that has gone fails the write; it must not end the test by SIGPIPE.
    void writeToAClosedPeerFails() {
        Peer peer;
        QVERIFY(peer.listen());
        TcpConnection connection;
        connection.open(address("127.0.0.1"), peer.port(), Limit);
        QVERIFY(peer.accept());
        peer.socket->close();

        // The first bytes may still be taken before the peer's reset comes back.
        const QByteArray chunk(4096, 'x');
        QString error;
        for (int attempt = 0; attempt < 20 && error.isEmpty(); ++attempt) {
            error = errorOf([&] { connection.write(chunk, Limit); });
            QTest::qSleep(10);
        }
        QCOMPARE(error,
                 QStringLiteral("送資料到 127.0.0.1:%1 失敗：對方關閉了連線").arg(peer.port()));
        QVERIFY(!connection.isOpen());
        QCOMPARE(errorOf([&] { connection.write(chunk, Limit); }),
                 QStringLiteral("與 127.0.0.1:%1 的連線已中斷，無法送出資料").arg(peer.port()));
    }

    // A peer that reads nothing fills the system's buffers; the write then fails at its limit.
    void writeThatThePeerDoesNotTakeFailsAtTheLimit() {
        Peer peer;
        QVERIFY(peer.listen());
        TcpConnection connection;
        connection.open(address("127.0.0.1"), peer.port(), Limit);
        QVERIFY(peer.accept());

        // Made before the clock starts: filling 64 MB takes its own time on a busy machine.
        const QByteArray more(64 << 20, 'x');
        QElapsedTimer elapsed;
        elapsed.start();
        QCOMPARE(errorOf([&] { connection.write(more, Limit); }),
                 QStringLiteral("127.0.0.1:%1 在 200 毫秒內收不下資料").arg(peer.port()));
        const qint64 took = elapsed.elapsed();
        QVERIFY2(took >= Limit.count() && took < Limit.count() + SlackMs,
                 qPrintable(QString::number(took)));
    }
};

QTEST_GUILESS_MAIN(TcpConnectionTest)
#include "TcpConnectionTest.moc"
