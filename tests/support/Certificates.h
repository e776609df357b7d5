#pragma once
// Certificates for HTTPS peers, made by openssl at test time.
#include <string>

namespace TvTest
{

// A self-signed certificate for 127.0.0.1 (name.pem, name.key in folder);
// keyOption is openssl's "-newkey ..." argument. False when openssl failed.
bool makeSelfSignedCertificate(const std::string &folder, const std::string &name,
                               const std::string &keyOption = "ec -pkeyopt ec_paramgen_curve:prime256v1");

// A certificate authority of the test's own (authority.pem, authority.key in
// folder) and a certificate for 127.0.0.1 it signed (name.pem, name.key).
// False when openssl failed.
bool makeAuthorityAndCertificate(const std::string &folder, const std::string &authority, const std::string &name);

// The public key pin of a PEM certificate as openssl computes it: base64 of
// the SHA-256 of its DER SubjectPublicKeyInfo, without "sha256//". Empty on failure.
std::string publicKeyPin(const std::string &certificatePem);

} // namespace TvTest
