#include "Certificates.h"

#include "Peer.h"

namespace TvTest
{

bool makeSelfSignedCertificate(const std::string &folder, const std::string &name, const std::string &keyOption)
{
    const std::string base = folder + "/" + name;
    return runCommand("openssl req -x509 -newkey " + keyOption + " -nodes -keyout " + base + ".key -out " + base +
                      ".pem -days 2 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 >/dev/null 2>&1") == 0;
}

bool makeAuthorityAndCertificate(const std::string &folder, const std::string &authority, const std::string &name)
{
    const std::string ca = folder + "/" + authority;
    const std::string leaf = folder + "/" + name;
    const std::string curve = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes ";
    return runCommand("openssl req -x509" + curve + "-keyout " + ca + ".key -out " + ca +
                      ".pem -days 2 -subj /CN=" + authority +
                      " -addext basicConstraints=critical,CA:TRUE -addext keyUsage=keyCertSign "
                      ">/dev/null 2>&1") == 0 &&
           runCommand("openssl req -new" + curve + "-keyout " + leaf + ".key -out " + leaf +
                      ".csr -subj /CN=127.0.0.1 "
                      ">/dev/null 2>&1") == 0 &&
           runCommand("printf 'subjectAltName=IP:127.0.0.1\n' > " + leaf + ".ext && openssl x509 -req -in " + leaf +
                      ".csr -CA " + ca + ".pem -CAkey " + ca + ".key -CAcreateserial -days 2 -extfile " + leaf +
                      ".ext -out " + leaf + ".pem >/dev/null 2>&1") == 0;
}

std::string publicKeyPin(const std::string &certificatePem)
{
    std::string out;
    if (runCommand("openssl x509 -in " + certificatePem +
                       " -pubkey -noout | openssl pkey -pubin -outform der | openssl dgst -sha256 -binary | "
                       "openssl base64 -A",
                   &out) != 0)
        return {};
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

} // namespace TvTest
