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

} // namespace kestrum::tls
