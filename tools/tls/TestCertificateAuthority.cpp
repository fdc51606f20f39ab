/*
 * Makes throwaway certificates for TLS tests and writes them as three PEM files: the CA to trust,
 * the server certificate and its key. Each call generates new keys, builds an authority, signs a
 * server certificate with it and writes the result. The faulty variant changes one thing about the
 * server certificate or its signer, while ca.pem still holds the ordinary CA. Any step that is
 * checked throws std::runtime_error on failure.
 */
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
    // The context tells OpenSSL which certificates the value refers to; "hash", for one, is worked
    // out from the subject's public key, so that key must be set before this is called.
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    check(extension != nullptr, "bad extension");
    X509_add_ext(certificate, extension, -1);
    // X509_add_ext stores a copy, so this one still has to be freed.
    X509_EXTENSION_free(extension);
}

bool isIpAddress(const std::string& name) {
    return !name.empty() && name.find_first_not_of("0123456789.:") == std::string::npos;
}

// Valid from an hour ago for five years unless validDays says otherwise.
Certificate makeCertificate(EVP_PKEY* key, const std::string& commonName, long serial,
                            long validDays = 365 * 5) {
    Certificate certificate(X509_new(), X509_free);
    // The version field counts from zero, so 2 means X.509 v3, the version that allows extensions.
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), serial);
    const long day = 60L * 60 * 24;
    // A certificate already expired must still start before it ends: with validDays -1 it runs
    // from two days ago to one day ago. The hour's margin in the normal case allows for clocks
    // that differ a little.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), validDays > 0 ? -3600 : -2 * day);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), validDays * day);
    X509_set_pubkey(certificate.get(), key);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1,
                               0);
    // Still without issuer, extensions and signature, which the callers add.
    return certificate;
}

struct Authority {
    Key key = makeKey();
    Certificate certificate{nullptr, X509_free};
};

// A root CA, or with issuer an intermediate one signed by it.
Authority makeAuthority(const std::string& commonName, long serial,
                        const Authority* issuer = nullptr) {
    Authority authority;
    authority.certificate = makeCertificate(authority.key.get(), commonName, serial);
    X509* ca = authority.certificate.get();
    // A root is its own signer, so its issuer and subject names are the same.
    X509* signer = issuer ? issuer->certificate.get() : ca;
    X509_set_issuer_name(ca, X509_get_subject_name(signer));
    addExtension(ca, signer, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(ca, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    addExtension(ca, signer, NID_subject_key_identifier, "hash");
    EVP_PKEY* signingKey = issuer ? issuer->key.get() : authority.key.get();
    // Signing comes last because the signature covers the names and extensions set above; a later
    // change would make it invalid.
    check(X509_sign(ca, signingKey, EVP_sha256()) > 0, "CA signing failed");
    return authority;
}

// A server certificate for the host names, signed by issuer (or by its own key).
Certificate makeServerCertificate(EVP_PKEY* key, const std::vector<std::string>& hostNames,
                                  const Authority* issuer, long validDays = 365 * 5) {
    // The first host name becomes the common name, so the list must not be empty.
    Certificate server = makeCertificate(key, hostNames.front(), 2, validDays);
    X509* signer = issuer ? issuer->certificate.get() : server.get();
    X509_set_issuer_name(server.get(), X509_get_subject_name(signer));
    std::string alternativeNames;
    for (const std::string& host : hostNames) {
        if (!alternativeNames.empty())
            alternativeNames += ',';
        alternativeNames += (isIpAddress(host) ? "IP:" : "DNS:") + host;
    }
    addExtension(server.get(), signer, NID_subject_alt_name, alternativeNames);
    addExtension(server.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
    addExtension(server.get(), signer, NID_ext_key_usage, "serverAuth");
    EVP_PKEY* signingKey = issuer ? issuer->key.get() : key;
    check(X509_sign(server.get(), signingKey, EVP_sha256()) > 0, "server signing failed");
    return server;
}

// Takes a callback that writes to the open file and returns 1 on success, as the PEM_write
// functions do.
void writePem(const std::string& path, auto write) {
    FILE* file = std::fopen(path.c_str(), "wb");
    check(file != nullptr, "cannot write a PEM file");
    const bool written = write(file) == 1;
    // Closed before the result is checked, so that a throw does not leak the file.
    std::fclose(file);
    check(written, "PEM write failed");
}

// The directory must exist already, since opening a file does not create it.
CertificatePaths writePaths(const std::string& directory, X509* ca, X509* server,
                            EVP_PKEY* serverKey) {
    CertificatePaths paths{directory + "/ca.pem", directory + "/server.pem",
                           directory + "/server-key.pem"};
    writePem(paths.caCertificate, [&](FILE* file) { return PEM_write_X509(file, ca); });
    writePem(paths.serverCertificate, [&](FILE* file) { return PEM_write_X509(file, server); });
    writePem(paths.serverKey, [&](FILE* file) {
        // No cipher and no passphrase: the key is stored unencrypted, so a test server can load it
        // without a prompt.
        return PEM_write_PrivateKey(file, serverKey, nullptr, nullptr, 0, nullptr, nullptr);
    });
    return paths;
}

} // namespace

CertificatePaths writeCertificates(const std::string& directory,
                                   const std::vector<std::string>& hostNames) {
    check(!hostNames.empty(), "no host name");
    const Authority ca = makeAuthority("Kestrum Loopback Test CA", 1);
    Key serverKey = makeKey();
    Certificate server = makeServerCertificate(serverKey.get(), hostNames, &ca);
    return writePaths(directory, ca.certificate.get(), server.get(), serverKey.get());
}

CertificatePaths writeFaultyCertificates(const std::string& directory, CertificateFault fault) {
    // A name of its own: a client may trust it beside a sound server's CA, and a store holding
    // two CAs of one name checks a chain against either.
    const Authority ca = makeAuthority("Kestrum Loopback Fault Test CA", 1);
    const std::vector<std::string> loopback{"127.0.0.1"};
    Key serverKey = makeKey();
    Certificate server{nullptr, X509_free};
    switch (fault) {
    case CertificateFault::None:
        server = makeServerCertificate(serverKey.get(), loopback, &ca);
        break;
    case CertificateFault::Expired:
        // A validity of -1 day puts the end one day in the past; the signature and the host name
        // remain right.
        server = makeServerCertificate(serverKey.get(), loopback, &ca, -1);
        break;
    case CertificateFault::WrongHost:
        server = makeServerCertificate(serverKey.get(), {"wrong.example"}, &ca);
        break;
    case CertificateFault::SelfSigned:
        // Without an issuer the server's own key signs, so the chain never reaches the CA in
        // ca.pem.
        server = makeServerCertificate(serverKey.get(), loopback, nullptr);
        break;
    case CertificateFault::UnknownRoot: {
        // The stranger's certificate is dropped at the end of this block and never written, so a
        // client that trusts ca.pem cannot find the signer.
        const Authority stranger = makeAuthority("Kestrum Loopback Stranger CA", 1);
        server = makeServerCertificate(serverKey.get(), loopback, &stranger);
        break;
    }
    case CertificateFault::MissingIntermediate: {
        // The chain does lead to the CA, but server.pem holds the server certificate alone, so a
        // client lacks the link between them. Serial 3 keeps it apart from the CA's 1 and the
        // server's 2.
        const Authority intermediate = makeAuthority("Kestrum Loopback Intermediate CA", 3, &ca);
        server = makeServerCertificate(serverKey.get(), loopback, &intermediate);
        break;
    }
    }
    return writePaths(directory, ca.certificate.get(), server.get(), serverKey.get());
}

} // namespace kestrum::tls
