#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>
#include <memory>
#include <utility>
#include <vector>

struct RecordedRequest {
    QString method;
    QString path;  // without the query
    QString query; // the raw query text after "?", as sent
    QByteArray body;
    std::vector<std::pair<QString, QString>> form; // decoded form fields in the order sent

    QStringList formNames() const;
    QString formValue(const QString& name) const;
};

// An HTTPS server on 127.0.0.1 with a certificate authority made for this test run. It answers
// each path with a scripted body and records every request.
class HttpsTestServer {
public:
    // The certificate names the hosts given; a name other than 127.0.0.1 makes the host-name check
    // of a client connecting to 127.0.0.1 fail.
    explicit HttpsTestServer(const std::vector<std::string>& certificateHosts = {"localhost",
                                                                                 "127.0.0.1"});
    ~HttpsTestServer();
    HttpsTestServer(const HttpsTestServer&) = delete;
    HttpsTestServer& operator=(const HttpsTestServer&) = delete;

    QString baseUrl() const; // "https://127.0.0.1:PORT/"
    int port() const;
    QString caFile() const;

    // Answers every later request to path with body; replaces earlier scripts for that path. A
    // path with a query ("op.php?a=1") answers only requests with exactly that query, before the
    // script of the bare path.
    void reply(const QString& path, const QByteArray& body, int status = 200);
    // Answers after the delay (to run a client into its time-out).
    void replyAfter(const QString& path, std::chrono::milliseconds delay, const QByteArray& body);
    // Reads each later request to path whole, then closes the connection in the middle of the
    // reply: the request reached the service, its answer is lost.
    void dropConnection(const QString& path);
    // Announces announcedLength bytes, sends only body, then closes the connection.
    void replyCut(const QString& path, const QByteArray& body, qint64 announcedLength);
    // Sends body in chunks, without announcing its length.
    void replyChunked(const QString& path, const QByteArray& body);
    // Answers the next requests to path with these bodies in turn; the last one then stays.
    void replySequence(const QString& path, const std::vector<QByteArray>& bodies);

    std::vector<RecordedRequest> requests() const;
    RecordedRequest lastRequest() const; // throws when nothing was received
    void clearRequests();

private:
    struct State;
    std::unique_ptr<State> m_state;
};
