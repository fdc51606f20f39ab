/*
 * Runs the community service and its HTTPS server inside the test process and talks to them as an
 * outside client would. prepareTemplate builds one database holding an accepted payment; the
 * constructor copies it, so what one instance writes stays out of the next. A request passes
 * through encode, a new TLS client and split, which turns the reply text into fields. snapshot
 * skips HTTP and reads the service's own database.
 */
#include "ServiceUnderTest.h"

#include <QDir>
#include <QFile>
#include <httplib.h>
#include <stdexcept>

namespace {

const char* const databaseName = "community.sqlite";

// The address dialled must be among the names prepareTemplate has put in the certificates, or
// verification refuses the connection. Both timeouts are in seconds.
std::unique_ptr<httplib::SSLClient> clientFor(int port, const std::string& caFile) {
    auto client = std::make_unique<httplib::SSLClient>("127.0.0.1", port);
    client->set_ca_cert_path(caFile.c_str());
    client->enable_server_certificate_verification(true);
    client->set_connection_timeout(5);
    client->set_read_timeout(10);
    // Queries go out exactly as written, the way the counter sends them.
    client->set_url_encode(false);
    return client;
}

} // namespace

kestrum::tls::CertificatePaths ServiceUnderTest::prepareTemplate(const std::string& folder) {
    const auto certificates = kestrum::tls::writeCertificates(folder, {"localhost", "127.0.0.1"});
    // Declared before the service, so the stream outlives the service that holds its address.
    std::ostringstream quiet;
    CommunityService service(folder + "/" + databaseName, today, &quiet);
    // Goes straight to the dispatcher, so no server or port is needed yet.
    const OperationReply reply =
        service.dispatcher().dispatch("POST", "pc_managefeepay4_pay.php",
                                      encode({{"communityid", "1"},
                                              {"accountid", "1"},
                                              {"payType", "1"},
                                              {"addressid", "3"},
                                              {"monthno", "1"},
                                              {"billpaydate", "2024-09-15 10:00:00"},
                                              {"discount", "1"},
                                              {"discKind", "1"}}),
                                      "application/x-www-form-urlencoded");
    // The exact text matters: tests count further payments from id 2, so this one must have got id
    // 1.
    if (reply.body() != "out=Y,1") {
        throw std::runtime_error("template payment refused: " + reply.body());
    }
    // The constructor copies only the main database file, so rows still in the write-ahead log
    // have to be moved into it first.
    service.data().database.runScript("PRAGMA wal_checkpoint(TRUNCATE)");
    return certificates;
}

// The order is fixed: the file is copied before the service opens it, and the service exists
// before the server takes its dispatcher.
ServiceUnderTest::ServiceUnderTest(const std::string& templateFolder,
                                   const kestrum::tls::CertificatePaths& certificates) {
    const QString source = QString::fromStdString(templateFolder);
    const QString target = m_folder.path();
    QFile::copy(source + "/" + databaseName, target + "/" + databaseName);
    m_caFile = certificates.caCertificate;
    m_service = std::make_unique<CommunityService>((target + "/" + databaseName).toStdString(),
                                                   today, &m_log);
    m_server = std::make_unique<CommunityServer>(
        m_service->dispatcher(), certificates.serverCertificate, certificates.serverKey);
    // Port 0 lets the system choose a free port, so instances don't compete for a fixed one.
    m_port = m_server->start(0);
}

ServiceUnderTest::~ServiceUnderTest() {
    m_server->stop();
}

// Throws only when no HTTP reply arrives. An error status comes back as a SplitReply, whose
// refused() is then true.
SplitReply ServiceUnderTest::post(const std::string& path, const Fields& fields, char separator) {
    const auto result =
        clientFor(m_port, m_caFile)
            ->Post(("/" + path).c_str(), encode(fields), "application/x-www-form-urlencoded");
    if (!result) {
        throw std::runtime_error("no reply to " + path + ": " + httplib::to_string(result.error()));
    }
    return split(result->status, result->body, separator);
}

SplitReply ServiceUnderTest::get(const std::string& pathWithQuery, char separator) {
    const auto result = clientFor(m_port, m_caFile)->Get(("/" + pathWithQuery).c_str());
    if (!result) {
        throw std::runtime_error("no reply to " + pathWithQuery + ": " +
                                 httplib::to_string(result.error()));
    }
    return split(result->status, result->body, separator);
}

SplitReply ServiceUnderTest::call(const std::string& method, const std::string& path,
                                  const Fields& fields, char separator) {
    return method == "GET" ? get(path + "?" + encode(fields), separator)
                           : post(path, fields, separator);
}

// Sorting by table name and rowid gives unchanged data the same text, so two dumps can be compared
// as strings. Each table needs a rowid.
std::string ServiceUnderTest::snapshot() {
    auto& database = m_service->data().database;
    std::string dump;
    auto tables =
        database.prepare("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    while (tables.step()) {
        const std::string table = tables.text(0);
        dump += "[" + table + "]\n";
        // Table names come from the schema itself, never from a request.
        auto rows = database.prepare("SELECT * FROM \"" + table + "\" ORDER BY rowid");
        while (rows.step()) {
            for (int column = 0; column < rows.columnCount(); ++column) {
                dump += (rows.isNull(column) ? "NULL" : rows.text(column)) + "|";
            }
            dump += "\n";
        }
    }
    return dump;
}

std::string ServiceUnderTest::encode(const Fields& fields) {
    const auto percent = [](const std::string& text) {
        std::string encoded;
        // Unsigned, because isalnum must not get a negative value and the shift below must give an
        // index from 0 to 15: byte 0xE6 becomes "%E6".
        for (const unsigned char byte : text) {
            if (std::isalnum(byte) || byte == '*' || byte == '-' || byte == '.' || byte == '_') {
                encoded += static_cast<char>(byte);
            } else if (byte == ' ') {
                encoded += '+';
            } else {
                static const char digits[] = "0123456789ABCDEF";
                encoded += {'%', digits[byte >> 4], digits[byte & 15]};
            }
        }
        return encoded;
    };
    std::string body;
    for (const auto& [name, value] : fields) {
        body += (body.empty() ? "" : "&") + percent(name) + "=" + percent(value);
    }
    return body;
}

SplitReply ServiceUnderTest::split(int httpStatus, const std::string& body, char separator) {
    SplitReply reply{httpStatus, body, {}};
    const std::size_t out = body.find("out=");
    // The min keeps substr from throwing on a body shorter than three bytes.
    std::string text = out == std::string::npos ? body.substr(std::min<std::size_t>(3, body.size()))
                                                : body.substr(out + 4);
    // Text without a separator is turned into a refusal: "out=busy" with ',' becomes "N,busy",
    // giving the fields N and busy.
    if (text.find(separator) == std::string::npos) {
        text = std::string("N") + separator + text;
    }
    std::size_t begin = 0;
    while (begin < text.size()) {
        // With no separator left, find returns npos and min cuts it to the text's end. "Y,1" gives
        // Y, then 1, and begin becomes 4, past size 3, which ends the loop. An empty field in the
        // middle is kept.
        const std::size_t end = std::min(text.find(separator, begin), text.size());
        reply.fields.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return reply;
}
