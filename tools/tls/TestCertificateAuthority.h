#pragma once

#include <string>
#include <vector>

namespace kestrum::tls {

struct CertificatePaths {
    std::string caCertificate;
    std::string serverCertificate;
    std::string serverKey;
};

// Makes a fresh CA and a server certificate signed by it for the given host names (DNS names or
// IP addresses), and writes them as PEM files into directory. A second call with other names
// (say "wrong.example") gives a certificate that fails host-name verification; trusting no CA
// file at all gives one that fails chain verification. Throws std::runtime_error on failure.
CertificatePaths writeCertificates(const std::string& directory,
                                   const std::vector<std::string>& hostNames);

// How a server certificate for 127.0.0.1 fails a client that trusts only the CA written beside
// it. None gives a sound one, for a server whose fault lies elsewhere (an old protocol, say).
enum class CertificateFault {
    None,
    Expired,             // signed by the CA, its validity ended yesterday
    WrongHost,           // signed by the CA for "wrong.example"
    SelfSigned,          // signed by its own key
    UnknownRoot,         // signed by a second CA that the client is not given
    MissingIntermediate, // signed by an intermediate CA that the server does not send
};

// Like writeCertificates for 127.0.0.1, with the fault given.
CertificatePaths writeFaultyCertificates(const std::string& directory, CertificateFault fault);

} // namespace kestrum::tls
