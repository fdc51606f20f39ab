#include "TestCertificateAuthority.h"

#include <cstdio>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <stdexcept>

namespace kestrum::tls {
namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Certificate = std::unique_ptr<X509, decltype(&X509_free)>;

void check(bool ok, const char* what) {
    if (!ok)
        throw std::runtime_error(std::string("certificate: ") + what);
}

Key makeKey() {
    // P-256 keys are made in a blink, so every test can have a CA of its own.
    Key key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    check(key != nullptr, "key generation failed");
    return key;
}

void addExtension(X509* certificate, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    check(extension != nullptr, "bad extension");
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

bool isIpAddress(const std::string& name) {
    return !name.empty() && name.find_first_not_of("0123456789.:") == std::string::npos;
}

Certificate makeCertificate(EVP_PKEY* key, const std::string& commonName, long serial) {
    Certificate certificate(X509_new(), X509_free);
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), serial);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 60L * 60 * 24 * 365 * 5);
    X509_set_pubkey(certificate.get(), key);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1,
                               0);
    return certificate;
}

void writePem(const std::string& path, auto write) {
    FILE* file = std::fopen(path.c_str(), "wb");
    check(file != nullptr, "cannot write a PEM file");
    const bool written = write(file) == 1;
    std::fclose(file);
    check(written, "PEM write failed");
}

} // namespace

CertificatePaths writeCertificates(const std::string& directory,
                                   const std::vector<std::string>& hostNames) {
    check(!hostNames.empty(), "no host name");

    Key caKey = makeKey();
    Certificate ca = makeCertificate(caKey.get(), "Kestrum Loopback Test CA", 1);
    X509_set_issuer_name(ca.get(), X509_get_subject_name(ca.get()));
    addExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE");
    addExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    addExtension(ca.get(), ca.get(), NID_subject_key_identifier, "hash");
    check(X509_sign(ca.get(), caKey.get(), EVP_sha256()) > 0, "CA signing failed");

    Key serverKey = makeKey();
    Certificate server = makeCertificate(serverKey.get(), hostNames.front(), 2);
    X509_set_issuer_name(server.get(), X509_get_subject_name(ca.get()));
    std::string alternativeNames;
    for (const std::string& host : hostNames) {
        if (!alternativeNames.empty())
            alternativeNames += ',';
        alternativeNames += (isIpAddress(host) ? "IP:" : "DNS:") + host;
    }
    addExtension(server.get(), ca.get(), NID_subject_alt_name, alternativeNames);
    addExtension(server.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE");
    addExtension(server.get(), ca.get(), NID_ext_key_usage, "serverAuth");
    check(X509_sign(server.get(), caKey.get(), EVP_sha256()) > 0, "server signing failed");

    CertificatePaths paths{directory + "/ca.pem", directory + "/server.pem",
                           directory + "/server-key.pem"};
    writePem(paths.caCertificate, [&](FILE* file) { return PEM_write_X509(file, ca.get()); });
    writePem(paths.serverCertificate,
             [&](FILE* file) { return PEM_write_X509(file, server.get()); });
    writePem(paths.serverKey, [&](FILE* file) {
        return PEM_write_PrivateKey(file, serverKey.get(), nullptr, nullptr, 0, nullptr, nullptr);
    });
    return paths;
}

} // namespace kestrum::tls
