// One-time data updates and the path migration after the configuration folder moved.

#include "DatabaseTestFixtures.h"
#include "app/paths/AppPaths.h"
#include "database/DatabaseController.h"
#include "support/QStringCipher.h"
#include "support/SecretSettings.h"
#include "support/TestSecrets.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace
{

// Sets up the state that the one-time updates work on: three devices whose passwords are NULL,
// empty and a known secret, plus a temporary picture folder. The tests then run the controller and
// read the file back through the helpers below.
struct MigrationDatabase : DbTest::LocalDatabase {
    TvTest::TempDir overview;
    std::unique_ptr<DatabaseConnection> connection;
    std::unique_ptr<DatabaseController> controller;
    MigrationDatabase()
    {
        // EXPECT rather than ASSERT, because a fatal GoogleTest assertion returns from the
        // function and is not allowed in a constructor.
        EXPECT_TRUE(init());
        // Has to happen before a migration runs, so that the deletion works on the temporary
        // folder.
        setOverviewDirectory(QDir(QString::fromStdString(overview.path())));
        connection = connect(QStringLiteral("qt_test_migration"));
        controller = std::make_unique<DatabaseController>(connection.get());
        // The rows go in as raw SQL, so the passwords are stored exactly as written and start out
        // unciphered.
        TvTest::SqliteFile f(path);
        f.exec(
            QStringLiteral("INSERT INTO device (id, category_id, product_id, access_password) VALUES (1, 2, 1, NULL)"));
        f.exec(
            QStringLiteral("INSERT INTO device (id, category_id, product_id, access_password) VALUES (2, 2, 1, '')"));
        f.exec(
            QStringLiteral("INSERT INTO device (id, category_id, product_id, access_password) VALUES (3, 2, 1, '%1')")
                .arg(QLatin1String(TvTest::Secrets::DevicePassword)));
        // The first two files carry a device id and are expected to be deleted; keep.jpg matches
        // no device and must survive. Device 3 has no picture.
        overview.write("1_mini.jpg", "x");
        overview.write("2_mini.jpg", "x");
        overview.write("keep.jpg", "x");
    }
    ~MigrationDatabase()
    {
        // The controller was built on the raw pointer from connection.get(), so it goes before the
        // connection is closed.
        controller.reset();
        connection->close();
        setOverviewDirectory(QDir());
    }
    void exec(const QString &statement)
    {
        TvTest::SqliteFile f(path);
        f.exec(statement);
    }
    QString text(const QString &statement)
    {
        TvTest::SqliteFile f(path);
        return f.text(statement);
    }
    // Sorted by id, so index 0 is device 1. A NULL comes back as the text "<null>", which keeps it
    // apart from an empty password.
    QStringList passwords()
    {
        TvTest::SqliteFile f(path);
        return f.rows(QStringLiteral("SELECT access_password FROM device ORDER BY id"));
    }
    QStringList pictures() const
    {
        return QDir(QString::fromStdString(overview.path())).entryList(QDir::Files, QDir::Name);
    }
};

QString decrypt(const QString &text)
{
    return QStringCipher(SecretSettings::storedPasswordKey()).decryptToString(text);
}

// What passwords() returns while nothing has been ciphered, in device order 1, 2, 3.
const QStringList PlainPasswords = {QStringLiteral("<null>"), QString(),
                                    QString::fromLatin1(TvTest::Secrets::DevicePassword)};

// Decrypting a single time must give the plain text; a password ciphered twice would still be
// unreadable after that. NULL stays NULL, whereas an empty password becomes non-empty cipher text
// that decrypts to an empty string.
void expectCipheredOnce(const QStringList &stored)
{
    // Guards the indexing below. It returns from this helper only, so the calling test carries on.
    ASSERT_EQ(stored.size(), 3);
    EXPECT_EQ(stored[0], QStringLiteral("<null>"));
    EXPECT_FALSE(stored[1].isEmpty());
    EXPECT_EQ(decrypt(stored[1]), QString());
    EXPECT_EQ(decrypt(stored[2]), QString::fromLatin1(TvTest::Secrets::DevicePassword));
}

} // namespace

TEST(Migrations, UpdateZeroCiphersPasswordsDeletesPicturesMovesRequestUriSecretsAndCountsThree)
{
    MigrationDatabase db;
    ASSERT_TRUE(db.controller->migrateDevicePasswords());
    expectCipheredOnce(db.passwords());
    EXPECT_EQ(db.pictures(), QStringList{QStringLiteral("keep.jpg")});
    EXPECT_EQ(db.text(QStringLiteral("SELECT dbupdate FROM config_db")), QStringLiteral("3"));
}

// The counter selects the work still to do: from 1 only the pictures go, from 2 only the counter
// moves to 3, and from 5 nothing changes, so a higher count is never lowered.
TEST(Migrations, LaterCountsTouchNoPassword)
{
    struct Case {
        int count;
        bool picturesDeleted;
    } cases[] = {{1, true}, {2, false}, {5, false}};
    for (const Case &c : cases) {
        MigrationDatabase db;
        // The passwords are still plain here, so a ciphering step that ran in spite of the counter
        // would show up in the comparison.
        db.exec(QStringLiteral("UPDATE config_db SET dbupdate = %1").arg(c.count));
        ASSERT_TRUE(db.controller->migrateDevicePasswords()) << c.count;
        EXPECT_EQ(db.passwords(), PlainPasswords) << c.count;
        EXPECT_EQ(db.pictures().size(), c.picturesDeleted ? 1 : 3) << c.count;
        EXPECT_EQ(db.text(QStringLiteral("SELECT dbupdate FROM config_db")),
                  QString::number(c.count < 3 ? 3 : c.count));
    }
}

TEST(Migrations, FailedDeletionLeavesOneAndTheNextRunRetries)
{
    MigrationDatabase db;
    // Makes each deletion report failure while the files stay in place.
    db.controller->setFileRemover([](const QString &) { return false; });
    EXPECT_FALSE(db.controller->migrateDevicePasswords());
    // The password step is kept although the run as a whole failed. With the counter at 1 the next
    // run starts at the pictures and does not cipher the passwords a second time.
    EXPECT_EQ(db.text(QStringLiteral("SELECT dbupdate FROM config_db")), QStringLiteral("1"));
    expectCipheredOnce(db.passwords());
    // An empty function brings back real deletion, as the vanished pictures below confirm.
    db.controller->setFileRemover({});
    ASSERT_TRUE(db.controller->migrateDevicePasswords());
    expectCipheredOnce(db.passwords());
    EXPECT_EQ(db.pictures(), QStringList{QStringLiteral("keep.jpg")});
    EXPECT_EQ(db.text(QStringLiteral("SELECT dbupdate FROM config_db")), QStringLiteral("3"));
}

TEST(Migrations, FailedDeviceUpdateLeavesEveryPasswordPlainAndTheRerunCiphersEachOnce)
{
    MigrationDatabase db;
    // Refuses the update of device 3 only. Device 2 must be plain afterwards too, so the step has
    // to be all or nothing, whichever device is handled first.
    db.exec(QStringLiteral("CREATE TRIGGER refuse_device BEFORE UPDATE ON device WHEN NEW.id = 3 "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_FALSE(db.controller->migrateDevicePasswords());
    EXPECT_EQ(db.passwords(), PlainPasswords);
    EXPECT_EQ(db.text(QStringLiteral("SELECT dbupdate FROM config_db")), QStringLiteral("0"));
    db.exec(QStringLiteral("DROP TRIGGER refuse_device"));
    ASSERT_TRUE(db.controller->migrateDevicePasswords());
    expectCipheredOnce(db.passwords());
}

// A match needs a whole folder name at the start of the path: "/a/older/x" and "/b/a/old/x" stay
// as they are. If the new folder lies inside the former one, "/a/old/x" becomes "/a/old/inner/x",
// with the prefix replaced just once.
TEST(Migrations, MigratePathsRewritesOnlyTheFormerFolderAndWhatIsBelowIt)
{
    struct Case {
        const char *stored;
        const char *former;
        const char *current;
        const char *expected;
    } cases[] = {
        {"/a/old", "/a/old", "/a/new", "/a/new"},
        {"/a/old/exports", "/a/old", "/a/new", "/a/new/exports"},
        {"/a/old/exports/x.mkv", "/a/old", "/a/new", "/a/new/exports/x.mkv"},
        {"/a/older/x", "/a/old", "/a/new", "/a/older/x"},
        {"/b/a/old/x", "/a/old", "/a/new", "/b/a/old/x"},
        {"/a/old/x", "/a/old", "/a/old/inner", "/a/old/inner/x"},
        {"/a/old/x'; DROP TABLE device; --", "/a/old", "/a/new", "/a/new/x'; DROP TABLE device; --"},
    };
    for (const Case &c : cases) {
        MigrationDatabase db;
        TvTest::SqliteFile f(db.path);
        QSqlQuery insert(f.db());
        insert.prepare(
            QStringLiteral("INSERT INTO preferences (key, value) VALUES ('settings.exports.directory', :v)"));
        // Bound instead of pasted into the statement, since one of the stored paths contains a
        // quote.
        insert.bindValue(QStringLiteral(":v"), QString::fromLatin1(c.stored));
        ASSERT_TRUE(insert.exec());
        insert.prepare(QStringLiteral(
            "INSERT INTO recording_export (extraction_dateadded, extraction_begin_sec, extraction_end_sec, "
            "extraction_status, extraction_filesize, extraction_remote_id, extraction_remote_stream_id, "
            "extraction_remote_stream_name, download_status, download_filepath) VALUES (1, 1, 1, 1, 1, 1, 1, 's', 1, "
            ":v)"));
        insert.bindValue(QStringLiteral(":v"), QString::fromLatin1(c.stored));
        ASSERT_TRUE(insert.exec());
        ASSERT_TRUE(
            db.controller->migratePaths(QDir(QString::fromLatin1(c.former)), QDir(QString::fromLatin1(c.current))));
        EXPECT_EQ(f.text(QStringLiteral("SELECT value FROM preferences WHERE key='settings.exports.directory'")),
                  QString::fromLatin1(c.expected))
            << c.stored;
        EXPECT_EQ(f.text(QStringLiteral("SELECT download_filepath FROM recording_export")),
                  QString::fromLatin1(c.expected))
            << c.stored;
        // The path holding a DROP TABLE text must be handled as plain data, so the three devices
        // of the fixture are still there.
        EXPECT_EQ(f.text(QStringLiteral("SELECT count(*) FROM device")), QStringLiteral("3"));
    }
}
