// Loading and saving the preferences, with their passwords ciphered.

#include "model/Preferences.h"
#include "DatabaseTestFixtures.h"
#include "database/DatabaseController.h"
#include "support/QStringCipher.h"
#include "support/SecretSettings.h"
#include "support/TestSecrets.h"

#include <gtest/gtest.h>

namespace
{

// Opens an initialised local database with a controller on its connection. The helpers open their
// own SQLite handle on the same file for a single statement, so they see what the controller has
// committed and not a transaction it still holds. The controller gets the raw connection pointer,
// so the connection has to outlive it.
struct PreferenceDatabase : DbTest::LocalDatabase {
    std::unique_ptr<DatabaseConnection> connection;
    std::unique_ptr<DatabaseController> controller;
    PreferenceDatabase()
    {
        // EXPECT and not ASSERT: a fatal assertion returns from its function in a way that a
        // constructor does not permit, so the test body still runs after a failure here.
        EXPECT_TRUE(init());
        connection = connect(QStringLiteral("qt_test_preferences"));
        controller = std::make_unique<DatabaseController>(connection.get());
    }
    ~PreferenceDatabase()
    {
        // The controller goes first because it was built on the raw connection pointer.
        controller.reset();
        // The test that plays a restart has already reset the connection, so it can be null here.
        if (connection)
            connection->close();
    }
    // Gives one "key|value" text per row in id order, with a NULL value as "<null>", so NULL and
    // empty text compare as different.
    QStringList rows()
    {
        TvTest::SqliteFile f(path);
        return f.rows(QStringLiteral("SELECT key, value FROM preferences ORDER BY id"));
    }
    void exec(const QString &statement)
    {
        TvTest::SqliteFile f(path);
        f.exec(statement);
    }
    // The key is pasted into the statement by arg(), so it must hold no single quote.
    QString value(const QString &key)
    {
        TvTest::SqliteFile f(path);
        return f.text(QStringLiteral("SELECT value FROM preferences WHERE key = '%1'").arg(key));
    }
};

// Builds the map that savePreferences takes. A null second pointer gives a default-constructed
// String and "" gives one built from empty text; the first is stored as NULL, the second as an
// empty value.
TkCore::Properties properties(std::initializer_list<std::pair<const char *, const char *>> pairs)
{
    TkCore::Properties p;
    for (const auto &pair : pairs)
        p.setString(TkCore::String(pair.first), pair.second ? TkCore::String(pair.second) : TkCore::String());
    return p;
}

// Reads the loaded map, not the table. A key without an entry gives "<absent>", so a missing entry
// cannot pass for an empty value.
QString loaded(const QSharedPointer<Preferences> &preferences, const char *key)
{
    const auto &map = preferences->getProperties();
    const auto it = map.find(TkCore::String(key));
    return it == map.end() ? QStringLiteral("<absent>") : QString::fromUtf8(it->second.c_str());
}

} // namespace

TEST(StoredPreferences, EmptyTableAndNullValuesKeepTheDefaults)
{
    PreferenceDatabase db;
    // init() fills the table with default rows, so it has to be emptied before a load can find
    // nothing.
    db.exec(QStringLiteral("DELETE FROM preferences"));
    auto preferences = Preferences::create();
    preferences->setValue(QStringLiteral("settings.a"), QStringLiteral("default"));
    ASSERT_TRUE(db.controller->loadPreferences(preferences));
    EXPECT_EQ(loaded(preferences, "settings.a"), QStringLiteral("default"));

    // The same object is loaded again: a NULL that counted as a value would now replace the
    // default with empty text.
    db.exec(QStringLiteral("INSERT INTO preferences (key, value) VALUES ('settings.a', NULL)"));
    ASSERT_TRUE(db.controller->loadPreferences(preferences));
    EXPECT_EQ(loaded(preferences, "settings.a"), QStringLiteral("default"));
}

TEST(StoredPreferences, DuplicateKeysLoadTheRowSavedLastAndSaveOneRowPerKey)
{
    PreferenceDatabase db;
    db.exec(QStringLiteral("DELETE FROM preferences"));
    // Inserted in an order that a rowid-less scan would not keep.
    db.exec(QStringLiteral("INSERT INTO preferences (id, key, value) VALUES (9, 'settings.b', 'last')"));
    // In id order 4 is read before 9, so 'last' overwrites 'first' in the map. Reading in the
    // order of these inserts would end with 'first'.
    db.exec(QStringLiteral("INSERT INTO preferences (id, key, value) VALUES (4, 'settings.b', 'first')"));
    auto preferences = Preferences::create();
    ASSERT_TRUE(db.controller->loadPreferences(preferences));
    EXPECT_EQ(loaded(preferences, "settings.b"), QStringLiteral("last"));
    // The map holds one entry for the key, and saving replaces the table's content, so the two old
    // rows give way to one.
    ASSERT_TRUE(db.controller->savePreferences(preferences->getProperties()));
    EXPECT_EQ(db.rows(), QStringList{QStringLiteral("settings.b|last")});
}

TEST(StoredPreferences, KeysAreStoredInByteOrderWithNullAndEmptyValues)
{
    PreferenceDatabase db;
    // The pairs are not in key order: settings.z comes first here and last in the table. The
    // default rows from init() are gone afterwards too, because a save replaces the whole table
    // and does not merge.
    ASSERT_TRUE(db.controller->savePreferences(
        properties({{"settings.z", "text"}, {"modules.x", "m"}, {"settings.empty", ""}, {"settings.null", nullptr}})));
    EXPECT_EQ(db.rows(), (QStringList{QStringLiteral("modules.x|m"), QStringLiteral("settings.empty|"),
                                      QStringLiteral("settings.null|<null>"), QStringLiteral("settings.z|text")}));
    // An empty map is therefore a valid save, and it leaves no rows.
    ASSERT_TRUE(db.controller->savePreferences(TkCore::Properties()));
    EXPECT_TRUE(db.rows().isEmpty());
}

TEST(StoredPreferences, TheAdaptiveStreamSwitchIsStoredAsItsTextAndReadsOnWhenItsRowIsGone)
{
    PreferenceDatabase db;
    auto saved = Preferences::create();
    saved->setStreamProfileAdaptive(false);
    ASSERT_TRUE(db.controller->savePreferences(saved->getProperties()));
    EXPECT_EQ(db.value(QStringLiteral("settings.visualization.streamprofile.adaptive")), QStringLiteral("false"));
    // This local hides the helper function loaded() for the rest of the test, so the value is read
    // through the getter.
    auto loaded = Preferences::create();
    ASSERT_TRUE(db.controller->loadPreferences(loaded));
    EXPECT_FALSE(loaded->isStreamProfileAdaptive());

    // With the row gone, a new object still answers true after the load: a missing row does not
    // mean false.
    db.exec(QStringLiteral("DELETE FROM preferences WHERE key = 'settings.visualization.streamprofile.adaptive'"));
    auto absent = Preferences::create();
    ASSERT_TRUE(db.controller->loadPreferences(absent));
    EXPECT_TRUE(absent->isStreamProfileAdaptive());
}

// A new configuration plays camera cells on the variant that fits them; a
// database that existed before that default gets it written off at its first
// start after the update, so no wall changes under an operator's feet; a
// stored choice stays as it is.
TEST(StoredPreferences, TheAdaptiveStreamSwitchIsOnForANewConfigurationAndOffForAnExistingOneWithoutIt)
{
    const QString key = QStringLiteral("settings.visualization.streamprofile.adaptive");
    // One restart: what the row holds before the second init() and what it must hold after it.
    struct Case {
        const char *name;
        // The row before the second start: null for none.
        const char *stored;
        const char *after;
    } cases[] = {{"an existing database without the row", nullptr, "false"},
                 {"a stored on", "true", "true"},
                 {"a stored off", "false", "false"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Built inside the loop, so no case sees the row that the one before it left.
        PreferenceDatabase db;
        // The first start made the configuration.
        EXPECT_EQ(db.value(key), QStringLiteral("true"));
        db.exec(QStringLiteral("DELETE FROM preferences WHERE key = '%1'").arg(key));
        if (c.stored)
            db.exec(QStringLiteral("INSERT INTO preferences (key, value) VALUES ('%1', '%2')").arg(key, c.stored));
        // The order matters: the controller still points at the connection, and the connection is
        // closed before the second init() opens the same file.
        db.controller.reset();
        db.connection->close();
        db.connection.reset();
        // The next start, of this version.
        DbTest::LocalDatabase next;
        // Taking over the path makes init() work on the existing file, as a restart would.
        next.path = db.path;
        ASSERT_TRUE(next.init());
        EXPECT_EQ(db.value(key), QString::fromLatin1(c.after));
        TvTest::SqliteFile f(db.path);
        // value() alone would not show a second row for the key, so the rows are counted.
        EXPECT_EQ(f.text(QStringLiteral("SELECT COUNT(*) FROM preferences WHERE key = '%1'").arg(key)),
                  QStringLiteral("1"));
    }
}

TEST(StoredPreferences, PasswordsAreStoredCipheredAndNeverInClear)
{
    PreferenceDatabase db;
    const char *password = TvTest::Secrets::StoredPreferencePassword;
    ASSERT_TRUE(db.controller->savePreferences(
        properties({{"settings.database.password", password}, {"settings.screencast.ftp.password", ""}})));
    const QString first = db.value(QStringLiteral("settings.database.password"));
    // An empty password stays empty text in the table and is not turned into cipher text.
    EXPECT_EQ(db.value(QStringLiteral("settings.screencast.ftp.password")), QString());
    QStringCipher cipher(SecretSettings::storedPasswordKey());
    // Decrypting with the stored-password key must give the clear text back, so the row has to
    // hold a reversible cipher and not a hash.
    EXPECT_EQ(cipher.decryptToString(first), QString::fromUtf8(password));
    // The search covers the bytes of the whole file, so a clear copy outside the row, such as in a
    // free page, would be found as well.
    EXPECT_FALSE(TvTest::readFile(db.path.toStdString()).find(password) != std::string::npos);

    // The cipher's random part is one byte, so two saves agree once in 256:
    // a few saves must give another text.
    QString second = first;
    // The loop stops at the first different text. If the random byte is uniform, eight saves that
    // all repeat the first have a chance of 1 in 256 to the power of 8.
    for (int attempt = 0; attempt < 8 && second == first; ++attempt) {
        ASSERT_TRUE(db.controller->savePreferences(properties({{"settings.database.password", password}})));
        second = db.value(QStringLiteral("settings.database.password"));
    }
    EXPECT_NE(first, second);

    auto preferences = Preferences::create();
    ASSERT_TRUE(db.controller->loadPreferences(preferences));
    EXPECT_EQ(loaded(preferences, "settings.database.password"), QString::fromUtf8(password));

    // This save drops the row of the other password, since the table is replaced. The load must
    // still put the empty one in the map, or loaded() would give "<absent>".
    ASSERT_TRUE(db.controller->savePreferences(properties({{"settings.screencast.ftp.password", ""}})));
    auto empty = Preferences::create();
    ASSERT_TRUE(db.controller->loadPreferences(empty));
    EXPECT_EQ(loaded(empty, "settings.screencast.ftp.password"), QString());
}

TEST(StoredPreferences, FailingInsertInsideTheCallersTransactionIsRolledBack)
{
    PreferenceDatabase db;
    const QStringList before = db.rows();
    // The refused key sorts between the other two, so the old rows are deleted and settings.a is
    // inserted by the time the save fails. The rollback has to undo both.
    db.exec(QStringLiteral("CREATE TRIGGER refuse_key BEFORE INSERT ON preferences WHEN NEW.key = 'settings.m' "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    ASSERT_TRUE(db.controller->transaction());
    EXPECT_FALSE(
        db.controller->savePreferences(properties({{"settings.a", "1"}, {"settings.m", "2"}, {"settings.z", "3"}})));
    // The caller still ends its transaction itself, here with false, and that call has to succeed
    // although the save failed.
    EXPECT_TRUE(db.controller->commit(false));
    EXPECT_EQ(db.rows(), before);
}

TEST(StoredPreferences, SavePreferencesStopsWhenTheDeleteFails)
{
    PreferenceDatabase db;
    const QStringList before = db.rows();
    // A row trigger fires once per deleted row, so this relies on the default rows from init(): on
    // an empty table the delete would succeed.
    db.exec(
        QStringLiteral("CREATE TRIGGER keep_rows BEFORE DELETE ON preferences BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    EXPECT_FALSE(db.controller->savePreferences(properties({{"settings.a", "1"}})));
    // Equal rows also mean that settings.a was not added.
    EXPECT_EQ(db.rows(), before);
}

TEST(StoredPreferences, UserSessionKeysAreUpdatedOnlyWhereTheyHaveARow)
{
    PreferenceDatabase db;
    db.exec(QStringLiteral("DELETE FROM preferences"));
    db.exec(QStringLiteral("INSERT INTO preferences (key, value) VALUES ('settings.usersession.activated', 'old')"));
    db.exec(QStringLiteral("INSERT INTO preferences (key, value) VALUES ('settings.usersession.server.port', '1')"));
    auto preferences = Preferences::create();
    preferences->setValue(QStringLiteral("settings.usersession.activated"), QStringLiteral("true"));
    preferences->setValue(QStringLiteral("settings.usersession.server.host"), QStringLiteral("h"));
    // Three cases in one call: activated has a row and a value and is updated, server.host has a
    // value but no row and is not inserted, server.port has a row but no value and becomes NULL.
    ASSERT_TRUE(db.controller->saveUserSessionPreferences(preferences));
    EXPECT_EQ(db.rows(), (QStringList{QStringLiteral("settings.usersession.activated|true"),
                                      QStringLiteral("settings.usersession.server.port|<null>")}));
}

// A user session's Save writes this computer's command port here too, in the row it has or a new one.
TEST(StoredPreferences, TheServicePortIsWrittenInItsRowOrANewOne)
{
    PreferenceDatabase db;
    db.exec(QStringLiteral("DELETE FROM preferences"));
    auto preferences = Preferences::create();
    // Without a value for the port the call reports success and adds no row.
    ASSERT_TRUE(db.controller->saveServicePort(preferences)) << "nothing to write";
    EXPECT_EQ(db.rows(), QStringList());
    preferences->setValue(QStringLiteral("settings.service.port"), QStringLiteral("25202"));
    ASSERT_TRUE(db.controller->saveServicePort(preferences));
    EXPECT_EQ(db.rows(), QStringList{QStringLiteral("settings.service.port|25202")});
    preferences->setValue(QStringLiteral("settings.service.port"), QStringLiteral("25203"));
    // This save finds the row and updates it; a plain insert would leave two rows in the list.
    ASSERT_TRUE(db.controller->saveServicePort(preferences));
    EXPECT_EQ(db.rows(), QStringList{QStringLiteral("settings.service.port|25203")});
}

TEST(StoredPreferences, VersionOfAnEmptyConfigTableLeavesTheText)
{
    PreferenceDatabase db;
    // The text is set beforehand so that a getter that clears or fills it shows up. A table
    // without rows counts as success, so the return value does not tell a caller whether a version
    // was found.
    QString version = QStringLiteral("unchanged");
    db.exec(QStringLiteral("DELETE FROM config_db"));
    EXPECT_TRUE(db.controller->getDatabaseVersion(version));
    EXPECT_EQ(version, QStringLiteral("unchanged"));
    QString update = QStringLiteral("unchanged");
    EXPECT_TRUE(db.controller->getDatabaseUpdate(update));
    EXPECT_EQ(update, QStringLiteral("unchanged"));
}
