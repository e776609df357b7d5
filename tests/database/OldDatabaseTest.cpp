// Databases of earlier releases, written by hand (old-databases/), upgraded to
// the last version: what each block does to stored rows.

#include "DatabaseTestFixtures.h"
#include "support/Peer.h"

#include <gtest/gtest.h>

namespace OldDatabaseTestCases
{

// Loads old-databases/<file> into a new database and upgrades it.
bool loadAndUpgrade(DbTest::LocalDatabase &db, const char *file)
{
    // The path is built from the source directory, so the result does not depend on the working
    // directory of the test run.
    const QString text =
        DbTest::readResource(QString::fromStdString(TvTest::sourceDir()) +
                             QStringLiteral("/tests/database/old-databases/") + QString::fromLatin1(file));
    // An unreadable file and an empty one are treated alike. Without this check an empty script
    // would leave a database with no old rows to upgrade.
    if (text.isEmpty()) {
        // ADD_FAILURE records the failure without returning. The ASSERT macros cannot be used
        // here, because they need a function that returns void.
        ADD_FAILURE() << "cannot read " << file;
        return false;
    }
    {
        // The block ends the life of this SqliteFile before init() opens the same file for the
        // upgrade.
        TvTest::SqliteFile f(db.path);
        if (!TvTest::runSqlScript(f.db(), text))
            return false;
    }
    // The old tables are already in the file, so init() has to upgrade them instead of starting
    // from nothing.
    return db.init();
}

// One check on one upgraded file. Several entries may name the same file; each of them loads and
// upgrades its own copy, so no entry depends on the result of another.
struct Expectation {
    const char *file;
    const char *query;
    // One string per row, with the columns separated by "|" and NULL written as "<null>". An empty
    // value leaves nothing after its bar, as in "settings.security.password.exit|".
    QStringList rows;
};

} // namespace OldDatabaseTestCases
using namespace OldDatabaseTestCases;

class OldDatabase : public ::testing::TestWithParam<Expectation>
{
};

namespace OldDatabaseTestCases
{

// Lets the table below write expected rows as plain literals. The position in the list is the
// position of the row in the query result.
QStringList rows(std::initializer_list<const char *> list)
{
    QStringList result;
    for (const char *r : list)
        result.append(QString::fromUtf8(r));
    return result;
}

} // namespace OldDatabaseTestCases
using namespace OldDatabaseTestCases;

TEST_P(OldDatabase, UpgradesItsRowsByTheBlockRules)
{
    const Expectation &e = GetParam();
    DbTest::LocalDatabase db;
    // Fatal, since a query on a half-built database would only add misleading failures.
    ASSERT_TRUE(loadAndUpgrade(db, e.file));
    TvTest::SqliteFile f(db.path);
    // Checked for each entry, so a block that stops the upgrade halfway is noticed even if the
    // queried rows happen to be right.
    EXPECT_EQ(f.text(QStringLiteral("SELECT dbversion FROM config_db")), DbTest::LastSchemaVersion);
    // The lists are compared in order, so a query that returns more than one row needs an ORDER BY
    // to give a stable result.
    EXPECT_EQ(f.rows(QString::fromLatin1(e.query)), e.rows) << e.file << ": " << e.query;
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, OldDatabase,
    ::testing::Values(
        // HTTP columns become the access columns; smart_streams goes.
        Expectation{"v0_6_0_0.sql",
                    "SELECT id, access_hostname, access_port, access_username, access_password, access_protocol, "
                    "access_protocol_loopback FROM device WHERE id = 1",
                    rows({"1|10.0.0.5|8080|admin|pw1|http|http"})},
        Expectation{"v0_6_0_0.sql", "SELECT count(*) FROM pragma_table_info('device') WHERE name = 'smart_streams'",
                    rows({"0"})},
        // Codec and channel moves of 1.1.4.0 and 2.2.0.2, from the old values.
        Expectation{"v0_6_0_0.sql", "SELECT id, stream_codec, stream_channelid, type FROM device_stream ORDER BY id",
                    rows({"1|<null>|1|1", "2|1|2|1", "3|7|<null>|1", "4|4|<null>|1", "5|<null>|6|1"})},
        Expectation{"v0_6_0_0.sql", "SELECT mosaic_id, item_type, item_id, rank FROM mosaic_item ORDER BY rank",
                    rows({"1|1|2|1", "1|1|1|3"})},
        Expectation{"v0_6_0_0.sql",
                    "SELECT key, value FROM preferences WHERE key IN ('settings.visualization.viewinfos', "
                    "'settings.exports.directory', 'settings.startup.items', 'settings.startup.fullscreen', "
                    "'settings.security.password.startup', 'settings.security.password.preference', "
                    "'settings.security.password.exit') ORDER BY key",
                    rows({"settings.exports.directory|/data/exports", "settings.security.password.exit|",
                          "settings.security.password.preference|", "settings.security.password.startup|letmein",
                          "settings.startup.fullscreen|1", "settings.startup.items|1;2",
                          "settings.visualization.viewinfos|3"})},
        Expectation{"v0_6_0_0.sql",
                    "SELECT download_filepath, device_id, device_stream_id, extraction_security_level FROM "
                    "recording_export",
                    rows({"/data/exports/a.mkv|1|1|0"})},
        // Rows that name nothing are gone at 2.2.0.5; F1 and F2 are not doubled.
        Expectation{"v2_2_0_4.sql", "SELECT event_id FROM device_action ORDER BY id",
                    rows({"kept mosaic", "kept device", "kept stream", "F1", "F2"})},
        Expectation{"v2_2_0_4.sql", "SELECT id FROM map_image_item ORDER BY id", rows({"1", "5"})},
        Expectation{"v2_2_0_4.sql", "SELECT id FROM window_group_item ORDER BY id", rows({"4"})},
        Expectation{"v2_2_0_4.sql", "SELECT id FROM cycle_item ORDER BY id", rows({"3"})},
        Expectation{"v2_2_0_4.sql", "SELECT access_protocol, access_protocol_loopback FROM device",
                    rows({"http|http"})},
        // The fifteen preference columns, mode 5, search modes.
        Expectation{
            "v3_0_0_0.sql", "SELECT key, value FROM preferences WHERE id < 1000 ORDER BY key",
            rows({"settings.alarm.sound.filename|", "settings.alarm.sound.mode|0",
                  "settings.audioinput.format.pcma.allowed|true", "settings.audioinput.format.pcmu.allowed|true",
                  "settings.audiooutput.buffering.time|250", "settings.exports.directory|/data/exports",
                  "settings.gui.actions.digitalzoom.visible|false", "settings.gui.actions.title.visible|false",
                  "settings.gui.exportationcreationsoptions.advancedoptions.visible|false",
                  "settings.gui.menubar.visualization.fitwindow.visible|false",
                  "settings.gui.menubar.visualization.keepaspectratio.visible|false",
                  "settings.gui.searchmode.heatmap.visible|false",
                  "settings.gui.searchmode.motiondetection.visible|false", "settings.joysticks.invertedaxis|1",
                  "settings.panel.search.visible|true", "settings.security.password.exit|bothways",
                  "settings.security.password.preference|", "settings.security.password.startup|bothways",
                  "settings.service.map.host|tile.openstreetmap.org", "settings.service.map.protocol|https",
                  "settings.service.port|8080", "settings.startup.fullscreen|1", "settings.startup.items|3;4",
                  "settings.startup.items.mode|0", "settings.startup.singleinstance|0",
                  "settings.streamlist.item.size|2", "settings.streamlist.view.mode|0",
                  "settings.video.hwaccel.mode|<null>", "settings.videoinput.format.h264.allowed|true",
                  "settings.videoinput.format.h265.allowed|true", "settings.videoinput.format.mjpeg.allowed|true",
                  "settings.videoinput.format.mxpeg.allowed|true", "settings.videoinput.format.vp8.allowed|true",
                  "settings.videoinput.format.vp9.allowed|true", "settings.visualization.events.blocks.display|1",
                  "settings.visualization.events.provider.visible|true", "settings.visualization.events.search.mode|8",
                  "settings.visualization.fullscreen.screen.identifier.display|false",
                  "settings.visualization.search.mode|5", "settings.visualization.search.startup.mode|0",
                  // An existing configuration keeps its cells on their configured streams.
                  "settings.visualization.streamprofile.adaptive|false", "settings.visualization.streamprofile.mode|2",
                  "settings.visualization.timebar.common|1", "settings.visualization.viewinfos|3"})},
        Expectation{"v3_0_0_0.sql", "SELECT count(*) FROM sqlite_master WHERE name = 'config_preferences'",
                    rows({"0"})},
        // Mosaic cells of type 1 with their ranks.
        Expectation{"v3_1_0_0.sql",
                    "SELECT mosaic_id, item_type, item_id, rank FROM mosaic_item ORDER BY mosaic_id, rank",
                    rows({"1|1|2|2", "1|1|1|5", "2|1|1|0"})},
        Expectation{"v3_1_0_0.sql",
                    "SELECT key, value FROM preferences WHERE key IN ('settings.alarm.sound.enable', "
                    "'settings.visualization.search.soundalert.enabled', 'settings.panel.search.visible', "
                    "'settings.visualization.search.mode') ORDER BY key",
                    rows({"settings.alarm.sound.enable|true", "settings.panel.search.visible|true",
                          "settings.visualization.search.mode|3"})},
        Expectation{"v3_1_0_0.sql", "SELECT event_id, action_type FROM device_action ORDER BY id",
                    rows({"F1|9", "F2|10"})},
        // Hardware decoding from the forced Qt output; the three old keys go.
        Expectation{"v4_1_0_9_forceqt_true.sql",
                    "SELECT key, value FROM preferences WHERE key LIKE '%videooutput%' OR key LIKE '%hwaccel%'",
                    rows({"settings.video.hwaccel.mode|none"})},
        Expectation{"v4_1_0_9_forceqt_false.sql",
                    "SELECT key, value FROM preferences WHERE key LIKE '%videooutput%' OR key LIKE '%hwaccel%'",
                    rows({"settings.video.hwaccel.mode|auto"})},
        Expectation{"v4_1_0_9_forceqt_absent.sql",
                    "SELECT key, value FROM preferences WHERE key LIKE '%videooutput%' OR key LIKE '%hwaccel%'",
                    rows({"settings.video.hwaccel.mode|<null>"})}));

// Nothing here deletes from mosaic_item directly, so the cells can only vanish through rules in
// the schema, which must still work after the upgrade. TEST does not use the parameterised class
// above, so this runs once, outside the Blocks instances.
TEST(OldDatabase, DeletingAMosaicStillRemovesItsCellsAfterTheUpgrade)
{
    DbTest::LocalDatabase db;
    ASSERT_TRUE(loadAndUpgrade(db, "v3_1_0_0.sql"));
    TvTest::SqliteFile f(db.path);
    f.exec(QStringLiteral("DELETE FROM mosaic WHERE id = 1"));
    // The upgraded file holds two cells in mosaic 1 and one in mosaic 2, so a single row with
    // mosaic 2 remains.
    EXPECT_EQ(f.rows(QStringLiteral("SELECT mosaic_id FROM mosaic_item")), QStringList{QStringLiteral("2")});
    // The last cell shows stream 1, so removing that stream must empty the table, although mosaic
    // 2 itself still exists.
    f.exec(QStringLiteral("DELETE FROM device_stream WHERE id = 1"));
    EXPECT_TRUE(f.rows(QStringLiteral("SELECT mosaic_id FROM mosaic_item")).isEmpty());
}

namespace OldDatabaseTestCases
{

// Rules of blocks whose earlier versions no hand-written file covers, on
// databases made by the script cut before them.
struct RuleCase {
    // Used as the suffix of the test name, so it must be unique in the table and made of letters,
    // digits or underscores.
    const char *name;
    const char *before; // the version the database is made at
    // Split at each ";;" and run one by one, as the SQLite driver of Qt executes one statement per
    // call. A value in a statement must therefore not contain ";;" itself.
    const char *setup;  // statements separated by ";;"
    const char *query;
    // Columns are separated by "|" within a row: "1|0,2|1" means the rows (1, 0) and (2, 1).
    const char *expected; // rows joined by ","
};

} // namespace OldDatabaseTestCases
using namespace OldDatabaseTestCases;

class BlockRule : public ::testing::TestWithParam<RuleCase>
{
};

// Builds the database in two stages: first with the schema script cut at the earlier version,
// then, after the setup rows are in, with a second init() that applies the remaining blocks to
// them.
TEST_P(BlockRule, AppliesToRowsOfTheEarlierVersion)
{
    const RuleCase &c = GetParam();
    const QString script = DbTest::readResource(DbTest::schemaScript());
    TvTest::TempDir dir;
    // The shortened script is written to the temporary folder because init() takes the path of a
    // script; dir must stay alive until that call is done.
    const QString oldScript =
        DbTest::writeText(dir, "old.sql", DbTest::scriptUpTo(script, QString::fromLatin1(c.before)));
    DbTest::LocalDatabase db;
    ASSERT_TRUE(db.init(oldScript));
    {
        // Scoped so that this SqliteFile is gone before the second init() upgrades the file.
        TvTest::SqliteFile f(db.path);
        for (const QString &statement : QString::fromLatin1(c.setup).split(QStringLiteral(";;")))
            f.exec(statement);
    }
    // The rows exist by now, so the blocks after c.before have something to convert. Inserting
    // them later would test only the final schema.
    ASSERT_TRUE(db.init());
    TvTest::SqliteFile f(db.path);
    // Joined into one string so that a case can state its whole result as a single literal.
    EXPECT_EQ(f.rows(QString::fromLatin1(c.query)).join(QLatin1Char(',')), QString::fromLatin1(c.expected));
}

// Each case inserts values that its rule changes, some next to values it must leave alone. Crop
// "left" becomes "crop_left" while "top" stays. View info modes 0, 1, 2 and 3 become 0, 1, 3 and
// 31; the four rows share one key, so they are told apart by id order. Map types 0 and 1 give
// backgrounds 0 and 1. Event search mode 9 yields a visible search panel and search mode 6. The
// function at the end turns the name of a case into its test name, so a failure shows "CropTexts"
// instead of an index.
INSTANTIATE_TEST_SUITE_P(
    Rules, BlockRule,
    ::testing::Values(
        RuleCase{"CropTexts", "1.3.0.0",
                 "INSERT INTO device (id, category_id, product_id) VALUES (1, 2, 1);;"
                 "INSERT INTO device_stream (id, device_id, video_crop) VALUES (1, 1, 'left');;"
                 "INSERT INTO device_stream (id, device_id, video_crop) VALUES (2, 1, 'right');;"
                 "INSERT INTO device_stream (id, device_id, video_crop) VALUES (3, 1, 'top')",
                 "SELECT video_crop FROM device_stream ORDER BY id", "crop_left,crop_right,top"},
        RuleCase{"ViewInfos", "3.0.0.4",
                 "INSERT INTO preferences (key, value) VALUES ('settings.visualization.viewinfos.mode', '0');;"
                 "INSERT INTO preferences (key, value) VALUES ('settings.visualization.viewinfos.mode', '1');;"
                 "INSERT INTO preferences (key, value) VALUES ('settings.visualization.viewinfos.mode', '2');;"
                 "INSERT INTO preferences (key, value) VALUES ('settings.visualization.viewinfos.mode', '3')",
                 "SELECT key || '=' || value FROM preferences WHERE key LIKE 'settings.visualization.viewinfos%' "
                 "ORDER BY id",
                 "settings.visualization.viewinfos=0,settings.visualization.viewinfos=1,"
                 "settings.visualization.viewinfos=3,settings.visualization.viewinfos=31"},
        RuleCase{"GeographicMapBackground", "3.5.0.7",
                 "INSERT INTO map_image (id, name, type) VALUES (1, 'image', 0);;"
                 "INSERT INTO map_image (id, name, type) VALUES (2, 'world', 1)",
                 "SELECT id, background FROM map_image ORDER BY id", "1|0,2|1"},
        RuleCase{"SearchModes", "3.2.0.2",
                 "INSERT INTO preferences (key, value) VALUES ('settings.visualization.events.search.mode', '9')",
                 "SELECT key || '=' || value FROM preferences WHERE key IN ('settings.panel.search.visible', "
                 "'settings.visualization.search.mode') ORDER BY key",
                 "settings.panel.search.visible=true,settings.visualization.search.mode=6"}),
    [](const ::testing::TestParamInfo<RuleCase> &info) { return std::string(info.param.name); });
