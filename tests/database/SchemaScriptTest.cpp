// The schema script: its form, the database it creates, and the upgrade of a
// database from every earlier version.

#include "DatabaseTestFixtures.h"
#include "SchemaGolden.h"
#include "database/QDbEvolution.h"
#include "support/LogCapture.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

namespace
{

// Statements of the script by the engine's own rules, with the version of their block.
struct ScriptStatement {
    // Empty for statements that stand before the first version marker.
    QString version;
    // The lines of the statement with their line breaks, without the comment lines between them.
    QString text;
};

// Cuts the script at marker lines and pays no attention to semicolons, so a trigger body with
// several statements stays in one piece. The versions go to markers in script order, including
// those of blocks without a statement.
std::vector<ScriptStatement> splitScript(const QString &script, QStringList *markers)
{
    std::vector<ScriptStatement> statements;
    QString version;
    QString current;
    // Closes the statement collected so far under the current version. With nothing collected it
    // adds nothing, so two markers in a row give no empty statement.
    auto flush = [&] {
        if (!current.isEmpty())
            statements.push_back({version, current});
        current.clear();
    };
    for (const QString &line : script.split(QLatin1Char('\n'))) {
        // The prefixes are tested from the particular to the general: the last "--" test drops its
        // line, so a marker that got that far would be lost.
        if (line.startsWith(QLatin1String(QDbEvolution::VersionMarker))) {
            // Must come before the new version is taken, or the last statement of a block would be
            // filed under the next one.
            flush();
            version = line.mid(int(qstrlen(QDbEvolution::VersionMarker)));
            markers->append(version);
        } else if (line.startsWith(QLatin1String(QDbEvolution::SeparatorMarker))) {
            flush();
        } else if (line.startsWith(QLatin1String("-- @libdbevolution-"))) {
            flush();
            markers->append(line); // data-update and last-version markers are a lint failure
        } else if (line.startsWith(QLatin1String("--"))) {
            // Drops lines that begin with "--" in the first column. An indented comment, or one
            // behind a statement, stays in the text and reaches the driver.
            continue;
        } else if (!line.trimmed().isEmpty()) {
            // The line break is put back so that the last word of a line does not run into the
            // first of the next.
            current += line + QLatin1Char('\n');
        }
    }
    // No marker has to follow the last statement, so it is closed here.
    flush();
    return statements;
}

// Makes statements comparable despite their layout: "DELETE FROM cycle_item WHERE cycle_id =
// OLD.id" becomes "delete from cycle_item where cycle_id=old.id". Text inside quotes is lowered as
// well, so a difference in its case goes unseen.
QString normalizeStatement(QString text)
{
    text = text.toLower().simplified();
    text.replace(QRegularExpression(QStringLiteral("\\s*=\\s*")), QStringLiteral("="));
    return text;
}

// Takes the text between the first BEGIN and the last END and splits it at semicolons. A semicolon
// inside a quoted text would split a statement too, and the word "begin" in a trigger's name would
// be taken for the start of its body.
QStringList triggerStatements(const QString &sql)
{
    const int begin = sql.indexOf(QLatin1String("BEGIN"), 0, Qt::CaseInsensitive);
    const int end = sql.lastIndexOf(QLatin1String("END"), -1, Qt::CaseInsensitive);
    QStringList statements;
    // The 5 is the length of BEGIN: with BEGIN at 40 and END at 100, the body is the 55 characters
    // from 45 on.
    for (const QString &part : sql.mid(begin + 5, end - begin - 5).split(QLatin1Char(';'))) {
        // The last semicolon leaves a blank piece behind it, which is no statement.
        if (!part.trimmed().isEmpty())
            statements.append(normalizeStatement(part));
    }
    return statements;
}

// The whole schema as one text, with the SQL of each object, so two databases compare equal only
// if their definitions match to the letter. SQLite's internal objects are left out by their name.
QString masterOf(TvTest::SqliteFile &f)
{
    return f
        .rows(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master WHERE name NOT LIKE 'sqlite%' "
                             "ORDER BY type, name"))
        .join(QLatin1Char('\n'));
}

// The versions as the engine itself reads them from the script. The upgrade test and the function
// that names its cases share this list, so an index means the same version in both.
const QStringList &scriptVersions()
{
    static const QStringList versions = QDbEvolution::scriptVersions(DbTest::schemaScript());
    return versions;
}

// Null for a table that the last version no longer has; the upgrade test then skips its row.
const DbTest::GoldenTable *goldenTable(const QString &name)
{
    for (const auto &t : DbTest::goldenTables())
        if (name == QLatin1String(t.name))
            return &t;
    return nullptr;
}

// A fixture value by declared type: numbers no block rewrites by rule.
QVariant fixtureValue(const QString &type)
{
    const QString t = type.toUpper();
    // VARCHAR is matched by its beginning because the type carries a length, as in VARCHAR(50).
    if (t.startsWith(QLatin1String("VARCHAR")) || t == QLatin1String("TEXT"))
        return QStringLiteral("fx");
    // 2.5 has an exact binary form, so it reads back as the same text.
    if (t == QLatin1String("REAL"))
        return 2.5;
    // Covers both spellings in the schema, BOOL and BOOLEAN.
    if (t.startsWith(QLatin1String("BOOL")))
        return 1;
    // For INTEGER, SMALLINT, TIMESTAMP and whatever else is left. An id column gets it too, which
    // is why the upgrade test finds its row again by rowid 1000.
    return 1000;
}

} // namespace

TEST(SchemaScript, LintMarkersAndStatements)
{
    const QString script = DbTest::readResource(DbTest::schemaScript());
    ASSERT_FALSE(script.isEmpty());
    QStringList markers;
    const auto statements = splitScript(script, &markers);
    // A new version block changes this count, the one in the upgrade test and the range of its
    // parameters.
    ASSERT_EQ(markers.size(), 79) << markers.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(markers.first(), QStringLiteral("0.1.0.0"));
    EXPECT_EQ(markers.last(), DbTest::LastSchemaVersion);
    // Strictly ascending, so a version that appears twice fails as well.
    for (int i = 1; i < markers.size(); ++i)
        EXPECT_LT(QDbEvolution::compareVersionTexts(markers[i - 1], markers[i]), 0) << markers[i].toStdString();

    // The pattern is anchored at the start of the statement, so the BEGIN inside a CREATE TRIGGER
    // does not match.
    const QRegularExpression forbidden(QStringLiteral("^\\s*(BEGIN\\s*(TRANSACTION)?\\s*;?|COMMIT|VACUUM|PRAGMA)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    TvTest::TempDir dir;
    TvTest::SqliteFile f(QString::fromStdString(dir.file("lint.sqlite")));
    // The statements run in script order on one database, since later ones alter what earlier ones
    // created.
    for (const auto &s : statements) {
        EXPECT_FALSE(forbidden.match(s.text).hasMatch()) << s.text.toStdString();
        EXPECT_FALSE(s.text.contains(QLatin1String("VACUUM"), Qt::CaseInsensitive)) << s.text.toStdString();
        // The driver refuses a second statement (even a comment) after the first.
        QSqlQuery query(f.db());
        EXPECT_TRUE(query.exec(s.text)) << s.version.toStdString() << ": " << s.text.toStdString() << " -> "
                                        << query.lastError().text().toStdString();
    }
}

TEST(SchemaScript, FreshDatabaseMatchesTheGoldenSchema)
{
    DbTest::LocalDatabase db;
    ASSERT_TRUE(db.init());
    TvTest::SqliteFile f(db.path);

    QStringList tables = f.rows(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite%' ORDER BY name"));
    QStringList expectedTables;
    for (const auto &t : DbTest::goldenTables())
        expectedTables.append(QLatin1String(t.name));
    // SQLite returns its names sorted, while the golden list has an order of its own.
    expectedTables.sort();
    EXPECT_EQ(tables, expectedTables);
    EXPECT_EQ(tables.size(), 17);

    for (const auto &t : DbTest::goldenTables()) {
        // notnull is quoted because SQLite also knows it as an operator.
        QStringList actual = f.rows(QStringLiteral("SELECT name, type, \"notnull\", dflt_value FROM "
                                                   "pragma_table_info('%1') ORDER BY cid")
                                        .arg(QLatin1String(t.name)));
        QStringList expected;
        for (const auto &c : t.columns)
            expected.append(QStringLiteral("%1|%2|%3|%4")
                                .arg(QLatin1String(c.name), QLatin1String(c.type), c.notNull ? "1" : "0",
                                     c.defaultValue ? QString::fromLatin1(c.defaultValue) : QStringLiteral("<null>")));
        // Joined into one text, so that a failure prints the whole table and not just the first
        // different column.
        EXPECT_EQ(actual.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString())
            << t.name;
    }

    QStringList triggers = f.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type='trigger' ORDER BY name"));
    // The loop below looks only for the expected names; the count is what catches an extra
    // trigger.
    EXPECT_EQ(triggers.size(), 6);
    for (const auto &g : DbTest::goldenTriggers()) {
        QSqlQuery q(f.db());
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT tbl_name, sql FROM sqlite_master WHERE type='trigger' AND name='%1'")
                               .arg(QLatin1String(g.name))));
        ASSERT_TRUE(q.next()) << g.name;
        EXPECT_EQ(q.value(0).toString(), QLatin1String(g.table));
        EXPECT_TRUE(q.value(1).toString().contains(QLatin1String("BEFORE DELETE"), Qt::CaseInsensitive));
        EXPECT_EQ(triggerStatements(q.value(1).toString()), g.statements) << g.name;
    }

    EXPECT_EQ(f.rows(QStringLiteral("SELECT id, dbversion, dbupdate FROM config_db")),
              QStringList{QStringLiteral("1|%1|0").arg(DbTest::LastSchemaVersion)});
    // The script brings two actions of its own, both under device_id -1. The deletion test has to
    // leave them out of its query.
    EXPECT_EQ(f.rows(QStringLiteral("SELECT custom_identifier, device_id, event_type, event_id, action_type, "
                                    "action_id FROM device_action ORDER BY id")),
              (QStringList{QStringLiteral("<null>|-1|2|F1|9|-1"), QStringLiteral("<null>|-1|2|F2|10|-1")}));

    QStringList expectedPreferences;
    for (const auto &p : DbTest::goldenPreferences()) {
        QString value = p.value ? QString::fromLatin1(p.value) : QStringLiteral("<null>");
        // This entry is compared with the constant in the code, so the script and the program must
        // name the same map host.
        if (value == QLatin1String("<map host>"))
            value = QLatin1String(DatabaseConstants::MapTileHost);
        expectedPreferences.append(QLatin1String(p.key) + QLatin1Char('|') + value);
    }
    EXPECT_EQ(f.rows(QStringLiteral("SELECT key, value FROM preferences ORDER BY id")), expectedPreferences);
}

// The parameter is the index in scriptVersions() of the version the upgrade starts from.
class SchemaUpgrade : public ::testing::TestWithParam<int>
{
};

TEST_P(SchemaUpgrade, EveryOlderVersionUpgradesToTheLastWithItsRows)
{
    const QStringList &versions = scriptVersions();
    ASSERT_EQ(versions.size(), 79);
    const int index = GetParam();
    const QString from = versions[index];
    const QString script = DbTest::readResource(DbTest::schemaScript());

    TvTest::TempDir dir;
    // The script cut off after the starting version stands for an old installation: init() with it
    // builds the database as that version left it.
    const QString oldScript = DbTest::writeText(dir, "old.sql", DbTest::scriptUpTo(script, from));
    DbTest::LocalDatabase db;
    ASSERT_TRUE(db.init(oldScript));

    // One row in every table that exists at that version, in the columns that exist.
    QMap<QString, QMap<QString, QVariant>> fixtures;
    {
        // The handle lives in a block of its own, so it is closed before init() upgrades the file.
        TvTest::SqliteFile f(db.path);
        ASSERT_EQ(f.text(QStringLiteral("SELECT dbversion FROM config_db")), from);
        // config_db is left out because its row carries the version the engine reads; a second row
        // could disturb the upgrade.
        const QStringList tables = f.rows(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite%' AND name != 'config_db'"));
        for (const QString &table : tables) {
            QSqlQuery info(f.db());
            ASSERT_TRUE(info.exec(QStringLiteral("SELECT name, type FROM pragma_table_info('%1')").arg(table)));
            QStringList names;
            QStringList holders;
            QMap<QString, QVariant> values;
            while (info.next()) {
                const QString column = info.value(0).toString();
                values[column] = fixtureValue(info.value(1).toString());
                names << column;
                holders << QLatin1Char(':') + column;
            }
            // A table without an id column, such as mosaic_item, gets its rowid set by hand, so
            // its row can be found by rowid 1000 like the others.
            if (!values.contains(QStringLiteral("id"))) {
                names << QStringLiteral("rowid");
                holders << QStringLiteral("1000");
            }
            QSqlQuery insert(f.db());
            // Table and column names cannot be bound, so they are pasted in; the values are bound
            // by name.
            ASSERT_TRUE(
                insert.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(table, names.join(QLatin1String(", ")), holders.join(QLatin1String(", ")))));
            // The map runs in alphabetical order and not in column order, which binding by name
            // makes harmless.
            for (auto it = values.cbegin(); it != values.cend(); ++it)
                insert.bindValue(QLatin1Char(':') + it.key(), it.value());
            ASSERT_TRUE(insert.exec()) << table.toStdString() << ": " << insert.lastError().text().toStdString();
            fixtures[table] = values;
        }
    }

    // The capture starts after the old database is built, so the lines logged for its versions do
    // not count.
    TvTest::LogCapture log;
    // Without an argument init() uses the full script, on the file that is already there.
    ASSERT_TRUE(db.init());
    QStringList installed;
    for (const auto &line : log.texts()) {
        const std::string prefix = "[DbEvolution] Installed database version ";
        if (line.rfind(prefix, 0) == 0)
            installed.append(QString::fromStdString(line.substr(prefix.size())));
    }
    // The starting version must not be installed again: from index 76 only the versions at 77 and
    // 78 are expected, in that order.
    EXPECT_EQ(installed, versions.mid(index + 1));

    DbTest::LocalDatabase fresh;
    ASSERT_TRUE(fresh.init());
    {
        TvTest::SqliteFile f(db.path);
        TvTest::SqliteFile g(fresh.path);
        EXPECT_EQ(f.text(QStringLiteral("SELECT dbversion FROM config_db")), DbTest::LastSchemaVersion);
        // An upgraded database must end with the same definitions as a new one, down to their
        // text.
        EXPECT_EQ(masterOf(f), masterOf(g));
        for (auto t = fixtures.cbegin(); t != fixtures.cend(); ++t) {
            const DbTest::GoldenTable *golden = goldenTable(t.key());
            if (!golden)
                continue; // a table the later blocks replace
            for (const auto &column : golden->columns) {
                if (QDbEvolution::compareVersionTexts(QLatin1String(column.since), from) > 0)
                    continue;
                const QString name = QLatin1String(column.name);
                ASSERT_TRUE(t.value().contains(name)) << t.key().toStdString() << "." << column.name;
                // Both sides are compared as text, so the number 1000 is expected as "1000".
                EXPECT_EQ(f.text(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = 1000").arg(name, t.key())),
                          t.value().value(name).toString())
                    << t.key().toStdString() << "." << column.name << " from " << from.toStdString();
            }
        }
    }

    const QString dump = TvTest::logicalDump(db.path);
    // Clears the lines of the upgrade, so the check below sees those of the second opening. That
    // opening must change no data and install nothing.
    log.clear();
    ASSERT_TRUE(db.init());
    EXPECT_EQ(TvTest::logicalDump(db.path), dump);
    EXPECT_FALSE(log.contains("[DbEvolution] Installed database version"));
}

// Range leaves out its end, so the cases run from 0 to 77. Index 78 is the last version, from
// which there is nothing to upgrade.
INSTANTIATE_TEST_SUITE_P(FromVersion, SchemaUpgrade, ::testing::Range(0, 78),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return scriptVersions()
                                 .value(info.param)
                                 .replace(QLatin1Char('.'), QLatin1Char('_'))
                                 .prepend(QLatin1Char('v'))
                                 .toStdString();
                         });

TEST(SchemaScript, DeletionsReachTheRowsThatNameTheDeletedRow)
{
    DbTest::LocalDatabase db;
    ASSERT_TRUE(db.init());
    TvTest::SqliteFile f(db.path);
    // Rows of different tables have different ids, from 1 for the device to 70 for the export, so
    // a trigger that compares the wrong id does not hit by chance.
    for (const char *s :
         {"INSERT INTO device (id, category_id, product_id) VALUES (1, 2, 1)",
          "INSERT INTO device_stream (id, device_id) VALUES (10, 1)",
          "INSERT INTO device_program (id, device_id, enabled, event_type, remote_id) VALUES (20, 1, 1, 0, 'p')",
          "INSERT INTO mosaic (id, name) VALUES (30, 'm')", "INSERT INTO mosaic_item VALUES (30, 1, 10, 0)",
          "INSERT INTO mosaic_item VALUES (30, 3, 20, 1)", "INSERT INTO cycle (id) VALUES (40)",
          "INSERT INTO cycle_item (cycle_id, item_type, item_id) VALUES (40, 1, 10)",
          "INSERT INTO cycle_item (cycle_id, item_type, item_id) VALUES (40, 2, 30)",
          "INSERT INTO window_group (id) VALUES (50)",
          "INSERT INTO window_group_item (window_group_id, item_type, item_id) VALUES (50, 3, 40)",
          "INSERT INTO window_group_item (window_group_id, item_type, item_id) VALUES (50, 2, 30)",
          "INSERT INTO map_image (id) VALUES (60)",
          "INSERT INTO map_image_item (item_type, item_id, pos_x, pos_y, map_image_id) VALUES (2, 1, 0, 0, 60)",
          "INSERT INTO map_image_item (item_type, item_id, pos_x, pos_y, map_image_id) VALUES (1, 10, 0, 0, 60)",
          "INSERT INTO device_action (device_id, action_type, action_id) VALUES (1, 5, 0)",
          "INSERT INTO device_action (device_id, action_type, action_id) VALUES (-1, 4, 10)",
          "INSERT INTO device_action (device_id, action_type, action_id) VALUES (-1, 3, 1)",
          "INSERT INTO recording_export (id, extraction_dateadded, extraction_begin_sec, extraction_end_sec, "
          "extraction_status, extraction_filesize, extraction_remote_id, extraction_remote_stream_id, "
          "extraction_remote_stream_name, download_status, device_id, device_stream_id) "
          "VALUES (70, 1, 1, 1, 1, 1, 1, 1, 's', 1, 1, 10)"})
        f.exec(QString::fromLatin1(s));
    // One deletion sets off the chain: device 1 takes stream 10 and program 20 with it, and their
    // own triggers clear the rows that name them.
    f.exec(QStringLiteral("DELETE FROM device WHERE id = 1"));
    EXPECT_EQ(f.text(QStringLiteral("SELECT count(*) FROM device_stream")), QStringLiteral("0"));
    EXPECT_EQ(f.text(QStringLiteral("SELECT count(*) FROM device_program")), QStringLiteral("0"));
    // Both entries are gone by different ways: type 1 through the stream's trigger, type 3 through
    // the program's.
    EXPECT_TRUE(f.rows(QStringLiteral("SELECT item_type FROM mosaic_item")).isEmpty());
    // The remaining entry names mosaic 30, which still exists.
    EXPECT_EQ(f.rows(QStringLiteral("SELECT item_type FROM cycle_item")), QStringList{QStringLiteral("2")});
    // The device's own placement (type 2) and the type 3 action stay: no trigger names them.
    EXPECT_EQ(f.rows(QStringLiteral("SELECT item_type FROM map_image_item")), QStringList{QStringLiteral("2")});
    // The condition hides the script's own two actions, which have device_id -1 and the types 9
    // and 10. Of the three inserted here, type 5 went with its device and type 4 with the stream.
    EXPECT_EQ(f.rows(QStringLiteral("SELECT action_type FROM device_action WHERE device_id != -1 OR action_type "
                                    "IN (3, 4) ORDER BY action_type")),
              QStringList{QStringLiteral("3")});
    // The export itself survives; only its two references are emptied.
    EXPECT_EQ(f.rows(QStringLiteral("SELECT device_id, device_stream_id FROM recording_export")),
              QStringList{QStringLiteral("<null>|<null>")});

    // The mosaic leaves the cycle and the window group. The group keeps its type 3 entry until
    // cycle 40 is deleted as well.
    f.exec(QStringLiteral("DELETE FROM mosaic WHERE id = 30"));
    EXPECT_TRUE(f.rows(QStringLiteral("SELECT item_type FROM cycle_item")).isEmpty());
    EXPECT_EQ(f.rows(QStringLiteral("SELECT item_type FROM window_group_item")), QStringList{QStringLiteral("3")});
    f.exec(QStringLiteral("DELETE FROM cycle WHERE id = 40"));
    EXPECT_TRUE(f.rows(QStringLiteral("SELECT item_type FROM window_group_item")).isEmpty());
}
