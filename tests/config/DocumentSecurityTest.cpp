// What a configuration document carries about security: passwords ciphered as
// the database keeps them (plain ones of older documents still read), and no
// key pins, Basic allowances or exports folder taken from it.

#include "ConfigTestFixtures.h"

#include "config/DocumentSecurity.h"
#include "database/DatabaseController.h"
#include "support/SecretSettings.h"

using namespace CfgTest;

namespace
{

// Preference lines go through ConfigLoader, and for passwords through ConfigWriter first, and the
// tests then look at the Preferences that come out. A test wraps its lines with document(), parses
// them with load() and reads single entries with valueOf(), which looks in the raw property map
// and so also sees keys that no typed getter asks for. Two tests go on to
// DocumentSecurity::keepLocalSettings, which changes the loaded preferences in place and therefore
// has to run after load(). The base fixture releases the loaded objects in TearDown.
class DocumentSecurityTest : public ConfigTest
{
protected:
    // Only a successful parse is handed to keep(), so a failed one leaves nothing to release. The
    // loader comes back either way, and callers assert isLoaded() before they touch its
    // preferences.
    std::unique_ptr<ConfigLoader> load(const QByteArray &text)
    {
        auto loader = std::make_unique<ConfigLoader>(text);
        if (loader->isLoaded())
            keep(*loader);
        return loader;
    }
    // Takes plain key=value lines, each ended by a newline, and does by hand the inverse of the
    // fixture's preferencesText(). Base64 keeps characters such as & or < in a value from
    // disturbing the XML around it.
    static QByteArray document(const QByteArray &preferencesText)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config version=\"5\"><preferences><properties>" +
               preferencesText.toBase64() + "</properties></preferences></config>\n";
    }
    // The marker text separates a key that was dropped from one that is present with an empty
    // value; a plain empty result would make the two look alike.
    static QString valueOf(const QSharedPointer<Preferences> &p, const char *key)
    {
        const auto it = p->getProperties().find(TkCore::String(key));
        return it == p->getProperties().end() ? QStringLiteral("<absent>") : qStringFromTkString(it->second);
    }
};

// Tests pick these by position: 0 is the database password, 1 the screencast FTP password.
constexpr const char *PasswordKeys[] = {DatabaseController::DatabasePasswordKey,
                                        DatabaseController::ScreencastFtpPasswordKey};

} // namespace

TEST_F(DocumentSecurityTest, PasswordPreferencesAreWrittenCipheredAndReadBack)
{
    auto preferences = Preferences::create();
    preferences->setValue(QString::fromLatin1(PasswordKeys[0]), QStringLiteral("db-s3cret"));
    // Space, = and % all have a meaning in percent-encoded key=value lines, so this value shows
    // that the round trip restores them. Both passwords contain s3cret, which lets one search of
    // the written text cover the two.
    preferences->setValue(QString::fromLatin1(PasswordKeys[1]), QStringLiteral("ftp s3cret=%"));
    preferences->setValue(QStringLiteral("settings.database.user"), QStringLiteral("operator"));
    auto set = TvTest::ConfigurationSet::empty();
    set.preferences = preferences;
    // write() takes no configuration, so the preferences must be installed before it is called.
    install(set);
    const QByteArray written = write();
    const QByteArray text = preferencesText(written);
    EXPECT_FALSE(text.contains("s3cret")) << text.toStdString();
    EXPECT_TRUE(text.contains("settings.database.user=operator\n"));
    // The database's own form: its reader deciphers each value.
    QStringCipher cipher(SecretSettings::storedPasswordKey());
    for (const QByteArray &line : text.split('\n')) {
        if (!line.startsWith(PasswordKeys[0]))
            continue;
        // The key's length plus one steps over the = sign. Percent encoding is the outer layer and
        // has to come off before the cipher text can be deciphered.
        const QByteArray value = QByteArray::fromPercentEncoding(line.mid(qsizetype(qstrlen(PasswordKeys[0])) + 1));
        EXPECT_EQ(cipher.decryptToString(QString::fromLatin1(value)), QStringLiteral("db-s3cret"));
    }
    // Loading the same bytes shows that the preferences in memory hold the plain passwords again,
    // not the cipher text.
    const auto loader = load(written);
    ASSERT_TRUE(loader->isLoaded());
    EXPECT_EQ(valueOf(loader->getPreferences(), PasswordKeys[0]), QStringLiteral("db-s3cret"));
    EXPECT_EQ(valueOf(loader->getPreferences(), PasswordKeys[1]), QStringLiteral("ftp s3cret=%"));
}

TEST_F(DocumentSecurityTest, PasswordValuesOfOlderDocumentsReadAsTheyStand)
{
    QStringCipher cipher(SecretSettings::storedPasswordKey());
    const QString ciphered = cipher.encryptToString(QStringLiteral("new"));
    struct Case {
        QByteArray stored;
        // Null stands for "the stored text itself", because a cipher text made while the test runs
        // can't be written here as a literal.
        QString read;
    };
    const Case cases[] = {
        {"plain", QStringLiteral("plain")},
        // Base64 that is no cipher text, and a cipher text of another key.
        {"QUJDRA==", QStringLiteral("QUJDRA==")},
        {QStringCipher(0x1234).encryptToString(QStringLiteral("x")).toLatin1(), QString()},
        {ciphered.toLatin1(), QStringLiteral("new")},
        {"", QString()},
    };
    for (const Case &c : cases) {
        // The row ciphered with 0x1234 has a null read and a non-empty stored text, so the stored
        // text is expected back unchanged. The last row is empty on both sides and keeps its null,
        // which QString compares equal to an empty string; a dropped key would still fail there,
        // since valueOf() would return its marker.
        const QString expected = c.read.isNull() && !c.stored.isEmpty() ? QString::fromLatin1(c.stored) : c.read;
        SCOPED_TRACE(c.stored.toStdString());
        // Encoding the value keeps its own = signs apart from the separator: QUJDRA== goes in as
        // QUJDRA%3D%3D.
        const auto loader = load(document(QByteArray(PasswordKeys[1]) + "=" + c.stored.toPercentEncoding() + "\n"));
        ASSERT_TRUE(loader->isLoaded());
        EXPECT_EQ(valueOf(loader->getPreferences(), PasswordKeys[1]), expected);
    }
}

TEST_F(DocumentSecurityTest, DocumentBringsNoKeyPinsBasicAllowancesOrExportsFolder)
{
    // The fourth line varies the case of the prefix, so a filter that compares exactly would let
    // it through. The last line is an ordinary setting that must survive, which shows that the
    // filter doesn't discard everything.
    const QByteArray text = "security/pin/device.example:443=sha256//AAAA\n"
                            "security/pin/10.0.0.9:8443=sha256//BBBB\n"
                            "security/basicOverHttp/10.0.0.9:80=true\n"
                            "Security/Pin/upper.example:443=sha256//CCCC\n"
                            "settings.exports.directory=/home\n"
                            "settings.kept=yes\n";
    // Capturing has to start before load(), as the warning is issued while the document is read.
    QtMessageCapture messages;
    const auto loader = load(document(text));
    ASSERT_TRUE(loader->isLoaded());
    const auto p = loader->getPreferences();
    EXPECT_TRUE(p->getSecurityPins().isEmpty());
    EXPECT_TRUE(p->getBasicOverHttpAllowances().isEmpty());
    // Each key is looked up exactly as the document spells it, so an entry left in the map is
    // found even if the typed getters above overlook it.
    for (const char *key :
         {"security/pin/device.example:443", "security/pin/10.0.0.9:8443", "security/basicOverHttp/10.0.0.9:80",
          "Security/Pin/upper.example:443", "settings.exports.directory"})
        EXPECT_EQ(valueOf(p, key), QStringLiteral("<absent>")) << key;
    EXPECT_EQ(valueOf(p, "settings.kept"), QStringLiteral("yes"));
    EXPECT_NE(p->getExportsDirectory().absolutePath(), QStringLiteral("/home"));
    int warnings = 0;
    QString line;
    for (const auto &m : messages.messages()) {
        if (m.first == QtWarningMsg && m.second.startsWith(QLatin1String("[XML] Security settings"))) {
            ++warnings;
            line = m.second;
        }
    }
    // Four refused security lines give a single warning, and that one message must name every host
    // with its port.
    EXPECT_EQ(warnings, 1);
    for (const char *host : {"device.example:443", "10.0.0.9:8443", "10.0.0.9:80", "upper.example:443"})
        EXPECT_TRUE(line.contains(QLatin1String(host))) << line.toStdString();
}

TEST_F(DocumentSecurityTest, LocalSettingsAreCarriedIntoTheDocumentsPreferences)
{
    auto local = Preferences::create();
    // Asserted because a setter that refused its value would leave nothing to carry over, and the
    // later checks would fail for the wrong reason.
    ASSERT_TRUE(local->setSecurityPin(QStringLiteral("cam.local"), 443, QStringLiteral("sha256//AAAA")));
    ASSERT_TRUE(local->setBasicOverHttpAllowed(QStringLiteral("cam.local"), 80, true));
    local->setExportsDirectory(QDir(QStringLiteral("/srv/exports")));
    const auto loader = load(document("security/pin/evil.example:443=sha256//EEEE\nsettings.kept=yes\n"));
    ASSERT_TRUE(loader->isLoaded());
    // The first argument is the target and the second the source. Entries of the document that
    // aren't local settings, such as settings.kept, must come through the call untouched.
    DocumentSecurity::keepLocalSettings(*loader->getPreferences(), local);
    const auto p = loader->getPreferences();
    EXPECT_EQ(p->getSecurityPin(QStringLiteral("cam.local"), 443), QStringLiteral("sha256//AAAA"));
    EXPECT_TRUE(p->isBasicOverHttpAllowed(QStringLiteral("cam.local"), 80));
    // The document's own pin was dropped on loading, and carrying over the local ones must not
    // bring it back.
    EXPECT_EQ(p->getSecurityPin(QStringLiteral("evil.example"), 443), QString());
    EXPECT_EQ(p->getExportsDirectory().path(), QStringLiteral("/srv/exports"));
    EXPECT_EQ(valueOf(p, "settings.kept"), QStringLiteral("yes"));
}

// The log database's TLS stays as this computer set it: a document can neither
// turn it off nor name another authority.
TEST_F(DocumentSecurityTest, DocumentLeavesTheLocalLogDatabaseTlsSettings)
{
    const QByteArray text = "settings.database.tls=false\n"
                            "settings.database.tls.cafile=/tmp/any-public-authority.pem\n"
                            "Settings.Database.TLS.certfile=/tmp/other.pem\n"
                            "settings.database.tls.keyfile=/tmp/other.key\n"
                            "settings.kept=yes\n";
    // Spelled as in the document, including the mixed-case third key, because valueOf() is given
    // the exact text to find.
    const char *keys[] = {"settings.database.tls", "settings.database.tls.cafile", "Settings.Database.TLS.certfile",
                          "settings.database.tls.keyfile"};
    QtMessageCapture messages;
    const auto loader = load(document(text));
    ASSERT_TRUE(loader->isLoaded());
    const auto p = loader->getPreferences();
    for (const char *key : keys)
        EXPECT_EQ(valueOf(p, key), QStringLiteral("<absent>")) << key;
    EXPECT_EQ(valueOf(p, "settings.kept"), QStringLiteral("yes"));
    // One warning stands for all four refused lines.
    EXPECT_EQ(messages.count(QtWarningMsg, QStringLiteral("[XML] The log database TLS settings of the document are "
                                                          "not installed")),
              1);

    // This computer's settings go into the document's preferences as they are.
    auto local = Preferences::create();
    // All four settings are given values, so one that isn't carried over shows up in its own check
    // below.
    local->setDatabaseTlsUsed(true);
    local->setDatabaseTlsCaFile(QStringLiteral("/etc/tv/db-authority.pem"));
    local->setDatabaseTlsCertFile(QStringLiteral("/etc/tv/client.pem"));
    local->setDatabaseTlsKeyFile(QStringLiteral("/etc/tv/client.key"));
    DocumentSecurity::keepLocalSettings(*p, local);
    EXPECT_TRUE(p->isDatabaseTlsUsed());
    EXPECT_EQ(p->getDatabaseTlsCaFile(), QStringLiteral("/etc/tv/db-authority.pem"));
    EXPECT_EQ(p->getDatabaseTlsCertFile(), QStringLiteral("/etc/tv/client.pem"));
    EXPECT_EQ(p->getDatabaseTlsKeyFile(), QStringLiteral("/etc/tv/client.key"));
    // The certificate path is now set, yet the document's spelling still finds nothing: the local
    // value is stored under its own key, with no second entry that differs only in case.
    EXPECT_EQ(valueOf(p, "Settings.Database.TLS.certfile"), QStringLiteral("<absent>"));
    EXPECT_EQ(valueOf(p, "settings.kept"), QStringLiteral("yes"));
}
