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
