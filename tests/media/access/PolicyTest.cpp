// The HTTP security policy: certificates verified by default, a pinned key
// accepted per host:port, a test authority trusted when given.

#include "HttpTestSupport.h"
#include "support/Certificates.h"
#include "support/Peer.h"
#include "support/TempDir.h"
#include "toolkit/system/HttpSecurityPolicy.h"

#include <gtest/gtest.h>

#include <memory>

using HttpTest::Access;
using HttpTest::Event;
using HttpTest::peerUrl;
using TkNetwork::HttpSecurityPolicy;

namespace
{

// Certificates made at test time, and one HTTPS peer per certificate.
class Certificates
{
public:
    Certificates()
    {
        const std::string d = dir.path();
        ok = run("openssl req -x509 -newkey rsa:2048 -nodes -keyout " + d + "/self.key -out " + d +
                 "/self.pem -days 2 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1") &&
             run("openssl req -x509 -newkey rsa:2048 -nodes -keyout " + d + "/ca.key -out " + d +
                 "/ca.pem -days 2 -subj /CN=TvTestCA") &&
             run("openssl req -newkey rsa:2048 -nodes -keyout " + d + "/signed.key -out " + d +
                 "/signed.csr -subj /CN=127.0.0.1") &&
             run("printf 'subjectAltName=IP:127.0.0.1\\n' > " + d + "/ext.cnf") &&
             run("openssl x509 -req -in " + d + "/signed.csr -CA " + d + "/ca.pem -CAkey " + d +
                 "/ca.key -CAcreateserial -days 2 -extfile " + d + "/ext.cnf -out " + d + "/signed.pem");
    }
    std::string pinOf(const std::string &name) const { return TvTest::publicKeyPin(dir.file(name + ".pem")); }
    // Starts an HTTPS peer with the named certificate; its port or -1.
    int serve(const std::string &name)
    {
        peers.push_back(std::make_unique<TvTest::PeerProcess>());
        const std::string script = TvTest::sourceDir() + "/tests/peers/http_peer.py";
        if (!peers.back()->start(
                {"/usr/bin/python3", script, "--cert", dir.file(name + ".pem"), "--key", dir.file(name + ".key")}))
            return -1;
        return peers.back()->waitForPort();
    }
    TvTest::TempDir dir;
    bool ok = false;
    std::vector<std::unique_ptr<TvTest::PeerProcess>> peers;

private:
    static bool run(const std::string &command) { return TvTest::runCommand(command + " 2>/dev/null") == 0; }
};

class PolicyTest : public HttpTest::PolicyTest
{
protected:
    static void SetUpTestSuite() { certificates = new Certificates(); }
    static void TearDownTestSuite()
    {
        delete certificates;
        certificates = nullptr;
    }
    static Certificates *certificates;

    struct Outcome {
        int32_t result;
        int status;
        std::vector<Event> errors;
        std::string body;
    };
    static Outcome fetch(int port)
    {
        Access access;
        const TkCore::Url url = peerUrl("/via", "https", port);
        HttpTest::useConnectorMode(access, url);
        Outcome outcome;
        outcome.result = access.start(url);
        outcome.status = access.context->statusCode();
        outcome.errors = access.recorder.ofKind(Event::Error);
        outcome.body = access.recorder.body();
        return outcome;
    }
};

Certificates *PolicyTest::certificates = nullptr;

TEST_F(PolicyTest, SelfSignedServerIsRefusedUntilItsKeyIsPinned)
{
    ASSERT_TRUE(certificates->ok);
    const int port = certificates->serve("self");
    ASSERT_GT(port, 0);
    const TkCore::String host("127.0.0.1");

    Outcome refused = fetch(port);
    EXPECT_EQ(refused.result, 2);
    ASSERT_EQ(refused.errors.size(), 1u);
    EXPECT_EQ(refused.errors[0].number, 1);
    EXPECT_EQ(refused.errors[0].detail, "libcurl/60");
    EXPECT_FALSE(refused.errors[0].text.empty());

    // Another host:port's pin changes nothing here.
    ASSERT_TRUE(HttpSecurityPolicy::instance().setPinnedPublicKey(host, port + 1,
                                                                  TkCore::String(certificates->pinOf("self").c_str())));
    EXPECT_EQ(fetch(port).result, 2);

    // A wrong key for this host:port is refused too.
    ASSERT_TRUE(HttpSecurityPolicy::instance().setPinnedPublicKey(
        host, port, TkCore::String(certificates->pinOf("signed").c_str())));
    Outcome wrong = fetch(port);
    EXPECT_EQ(wrong.result, 2);
    ASSERT_EQ(wrong.errors.size(), 1u);
    EXPECT_EQ(wrong.errors[0].detail, "libcurl/90");

    ASSERT_TRUE(HttpSecurityPolicy::instance().setPinnedPublicKey(
        host, port, TkCore::String(("sha256//" + certificates->pinOf("self")).c_str())));
    Outcome pinned = fetch(port);
    EXPECT_EQ(pinned.result, 0);
    EXPECT_EQ(pinned.status, 200);
    EXPECT_EQ(pinned.body, "ok");
}

TEST_F(PolicyTest, ARefusedCertificateIsNotedForItsHostAndPort)
{
    ASSERT_TRUE(certificates->ok);
    const int port = certificates->serve("self");
    ASSERT_GT(port, 0);
    const TkCore::String host("127.0.0.1");
    HttpSecurityPolicy &policy = HttpSecurityPolicy::instance();
    using Refusal = HttpSecurityPolicy::Refusal;

    EXPECT_EQ(fetch(port).result, 2);
    EXPECT_EQ(policy.lastRefusal(host, port), Refusal::UntrustedCertificate);
    // Host names compare without case; other ports keep no note.
    EXPECT_EQ(policy.lastRefusal(TkCore::String("127.0.0.1"), port + 1), Refusal::None);

    // Another key pinned for it: refused again, noted again.
    policy.clearRefusal(host, port);
    ASSERT_TRUE(policy.setPinnedPublicKey(host, port, TkCore::String(certificates->pinOf("signed").c_str())));
    EXPECT_EQ(fetch(port).result, 2);
    EXPECT_EQ(policy.lastRefusal(host, port), Refusal::UntrustedCertificate);

    // Its own key: fetched, nothing noted.
    policy.clearRefusal(host, port);
    ASSERT_TRUE(policy.setPinnedPublicKey(host, port, TkCore::String(certificates->pinOf("self").c_str())));
    EXPECT_EQ(fetch(port).result, 0);
    EXPECT_EQ(policy.lastRefusal(host, port), Refusal::None);

    // clear() forgets the notes with the entries.
    policy.noteRefusal(host, port, Refusal::UntrustedCertificate);
    policy.clear();
    EXPECT_EQ(policy.lastRefusal(host, port), Refusal::None);
}

TEST_F(PolicyTest, ServerSignedByAGivenAuthorityIsFetched)
{
    ASSERT_TRUE(certificates->ok);
    const int port = certificates->serve("signed");
    ASSERT_GT(port, 0);
    EXPECT_EQ(fetch(port).errors.size(), 1u); // unknown authority
    HttpSecurityPolicy::instance().setCertificateAuthorityFile(
        TkCore::String(certificates->dir.file("ca.pem").c_str()));
    Outcome trusted = fetch(port);
    EXPECT_EQ(trusted.result, 0);
    EXPECT_EQ(trusted.status, 200);
}

TEST_F(PolicyTest, TableEntriesAreCheckedAndKeyedByHostAndPort)
{
    HttpSecurityPolicy &policy = HttpSecurityPolicy::instance();
    const std::string pin(43, 'A');
    struct Case {
        const char *host;
        int port;
        std::string pin;
        bool ok;
    };
    const Case cases[] = {
        {"cam.local", 443, pin + "=", true},   {"cam.local", 443, "sha256//" + pin + "=", true},
        {"cam.local", 443, pin, false}, // not a 32-byte digest
        {"cam.local", 443, pin + "==", false}, {"cam.local", 443, "sha1//" + pin + "=", false},
        {"cam.local", 0, pin + "=", false},    {"", 443, pin + "=", false},
    };
    for (const Case &c : cases) {
        policy.clear();
        EXPECT_EQ(policy.setPinnedPublicKey(TkCore::String(c.host), c.port, TkCore::String(c.pin.c_str())), c.ok)
            << c.pin;
        EXPECT_EQ(policy.pinnedPublicKey(TkCore::String(c.host), c.port).isNull(), !c.ok);
    }
    policy.clear();
    policy.setPinnedPublicKey(TkCore::String("Cam.Local"), 8443, TkCore::String((pin + "=").c_str()));
    EXPECT_STREQ(policy.pinnedPublicKey(TkCore::String("cam.local"), 8443).c_str(), ("sha256//" + pin + "=").c_str());
    EXPECT_TRUE(policy.pinnedPublicKey(TkCore::String("cam.local"), 443).isNull());
    policy.setBasicOverPlainHttpAllowed(TkCore::String("cam.local"), 80, true);
    EXPECT_TRUE(policy.isBasicOverPlainHttpAllowed(TkCore::String("CAM.local"), 80));
    EXPECT_FALSE(policy.isBasicOverPlainHttpAllowed(TkCore::String("cam.local"), 8080));
    EXPECT_TRUE(policy.setPinnedPublicKey(TkCore::String("cam.local"), 8443, TkCore::String("")));
    EXPECT_TRUE(policy.pinnedPublicKey(TkCore::String("cam.local"), 8443).isNull());
}

} // namespace
