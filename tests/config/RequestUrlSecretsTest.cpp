// A stream's request URL in the file: what leaves it (user information and
// the query items the log masking hides), what a reader makes of the parts,
// and the files of before, whose URLs read as they stand.

#include "ConfigTestFixtures.h"

#include "config/ConfigParser.h"
#include "support/QStringCipher.h"
#include "support/RequestUrlSecrets.h"

using namespace CfgTest;

namespace
{

struct SplitCase {
    const char *url;
    // What the file's "stream_requesturl" holds.
    const char *publicUrl;
    bool secrets;
};

// Each URL comes back whole from its two parts.
const SplitCase SplitCases[] = {
    {"rtsp://admin:pa%3Ass@cam.local:554/live", "rtsp://cam.local:554/live", true},
    {"rtsp://viewer@cam.local/live", "rtsp://cam.local/live", true},
    // Up to the last '@' of the authority, as the URL parser reads it.
    {"http://a@b:c@cam.local/x@y", "http://cam.local/x@y", true},
    {"http://cam.local/cgi?token=t&a=1&PassWord=p%26w&b=2&x-api-token=k#part", "http://cam.local/cgi?a=1&b=2#part",
     true},
    {"http://cam.local/cgi?a=1&apikey=k&sid=42", "http://cam.local/cgi?a=1", true},
    {"http://u:p@cam.local?token=t", "http://cam.local", true},
    {"/stream?pwd=x&", "/stream?", true},
    {"/stream?a=1&&secret=s&", "/stream?a=1&&", true},
    // Names the masking leaves, empty values and a file's name keep their places.
    {"http://cam.local/cgi?user=admin&token=&pass&a=b", "http://cam.local/cgi?user=admin&token=&pass&a=b", false},
    {"file:///data/clip?token=1.avi", "file:///data/clip?token=1.avi", false},
    {"/live/ch1?resolution=640x480", "/live/ch1?resolution=640x480", false},
    {"rtsp://@cam.local/live", "rtsp://@cam.local/live", false},
    {"", "", false},
};

class ConfigRequestUrlTest : public ConfigTest
{
protected:
    // The stream of a one-stream document with these attributes.
    QString readUrl(const QByteArray &attributes)
    {
        ConfigLoader loader(QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config version=\"5\"><devices>"
                                       "<device id=\"1\" category=\"3\"><stream id=\"7\" ") +
                            attributes + "/></device></devices></config>\n");
        EXPECT_TRUE(loader.isLoaded());
        if (!loader.isLoaded())
            return QStringLiteral("<not loaded>");
        keep(loader);
        return qStringFromTkString(loader.getDevices()->at(0)->getStreams()->at(0)->getDeviceContext()->requestUri());
    }
    static QByteArray ciphered(const QString &secrets)
    {
        QStringCipher cipher(ConfigWriter::passwordKey());
        return cipher.encryptToString(secrets).toLatin1();
    }
};

} // namespace

TEST_F(ConfigRequestUrlTest, CredentialsLeaveTheUrlAndComeBackInTheirPlaces)
{
    for (const SplitCase &c : SplitCases) {
        SCOPED_TRACE(c.url);
        const QString url = QString::fromUtf8(c.url);
        const RequestUrlSecrets::Split split = RequestUrlSecrets::split(url);
        EXPECT_EQ(split.publicUrl, QString::fromUtf8(c.publicUrl));
        EXPECT_EQ(!split.secrets.isEmpty(), c.secrets);
        if (!c.secrets)
            continue;
        QString joined;
        ASSERT_TRUE(RequestUrlSecrets::join(split.publicUrl, split.secrets, &joined));
        EXPECT_EQ(joined, url);
    }
}

TEST_F(ConfigRequestUrlTest, SecretsThatDoNotFitTheUrlAreRefused)
{
    const struct {
        const char *publicUrl;
        const char *secrets;
    } cases[] = {
        {"/live", "u=admin"},                             // no place for user information
        {"rtsp://other@cam.local/live", "u=admin"},       // user information of its own
        {"rtsp://cam.local/live", "0=token%3Dt&u=admin"}, // user information not first
        {"rtsp://cam.local/live", "1=token%3Dt&0=pwd%3Dp"},
        {"rtsp://cam.local/live", "0=a%3D1"}, // not a secret item
        {"rtsp://cam.local/live", "0=token%3Dt%26a%3D1"},
        {"rtsp://cam.local/live", "-1=token%3Dt"},
        {"rtsp://cam.local/live", "x=token%3Dt"},
        {"rtsp://cam.local/live", "0=token=t"},
        {"rtsp://cam.local/live", "u=a%2Fb"},
        {"rtsp://cam.local/live", "u="},
        {"rtsp://cam.local/live", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.secrets);
        QString url = QStringLiteral("unchanged");
        EXPECT_FALSE(RequestUrlSecrets::join(QString::fromUtf8(c.publicUrl), QString::fromUtf8(c.secrets), &url));
        EXPECT_EQ(url, QStringLiteral("unchanged"));
    }
}

// A file of before holds its URL whole and reads as it did; ciphered
// credentials that cannot be read leave the URL as written, and say so.
TEST_F(ConfigRequestUrlTest, TheReaderJoinsTheCipheredCredentialsWhenTheyAreThere)
{
    const QByteArray secrets = ciphered(QStringLiteral("u=admin%3Apw&1=token%3Dt"));
    const struct {
        QByteArray attributes;
        const char *url;
        bool warned;
    } cases[] = {
        {"stream_requesturl=\"rtsp://admin:pw@cam.local/live?a=1&amp;token=t\"",
         "rtsp://admin:pw@cam.local/live?a=1&token=t", false},
        {"stream_requesturl=\"rtsp://cam.local/live?a=1\" stream_credentials_crypted=\"" + secrets + "\"",
         "rtsp://admin:pw@cam.local/live?a=1&token=t", false},
        {"stream_credentials_crypted=\"" + ciphered(QStringLiteral("0=token%3Dt")) + "\"", "?token=t", false},
        {"stream_requesturl=\"rtsp://cam.local/live?a=1\" stream_credentials_crypted=\"garbage\"",
         "rtsp://cam.local/live?a=1", true},
        {"stream_requesturl=\"/live?a=1\" stream_credentials_crypted=\"" + secrets + "\"", "/live?a=1", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.attributes.toStdString());
        QtMessageCapture messages;
        EXPECT_EQ(readUrl(c.attributes), QString::fromUtf8(c.url));
        EXPECT_EQ(messages.count(QtWarningMsg, QStringLiteral("[XML] The credentials of the request URL of stream "
                                                              "#7 cannot be read: the URL is taken without them")),
                  c.warned ? 1 : 0);
    }
}
