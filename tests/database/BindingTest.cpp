// One rule per kind of value for binding and reading, over a real SQLite table.

#include "DatabaseTestFixtures.h"
#include "database/DatabaseBinding.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

#include <functional>

// Each case binds one value, stores it and checks three views of it: the storage class that
// typeof() reports, the stored value as text, and the result of the matching read function on the
// QVariant from the driver. The text cases keep NULL and '' apart in storage, although readText
// gives an empty string for both.
TEST(StatementBinding, EveryKindOfValueStoresAndReadsBack)
{
    struct Case {
        const char *name;
        QVariant bound;
        const char *storedType; // SQLite typeof()
        const char *stored;
        // Number and bool readers are wrapped in lambdas that return text, so one comparison
        // serves every type.
        std::function<QString(const QVariant &)> read;
        const char *readBack;
    };
    using namespace DatabaseBinding;
    // The numbers sit beyond the next narrower type. 5000000000 exceeds the unsigned 32-bit limit
    // of 4294967295, 4000000000 would turn negative as a signed 32-bit value, and 65535 would read
    // as -1 in signed 16 bits.
    const Case cases[] = {
        {"null text", bindText(QString()), "null", "<null>", readText, ""},
        {"empty text", bindText(QLatin1String("")), "text", "", readText, ""},
        {"text", bindText(QStringLiteral("abc")), "text", "abc", readText, "abc"},
        {"empty text as NULL", bindTextNullWhenEmpty(QLatin1String("")), "null", "<null>", readText, ""},
        {"null text as empty", bindTextEmptyWhenEmpty(QString()), "text", "", readText, ""},
        {"64-bit size", bindInt64(5000000000LL), "integer", "5000000000",
         [](const QVariant &v) { return QString::number(readInt64(v)); }, "5000000000"},
        {"negative 32-bit time", bindTime32(-5), "integer", "-5",
         [](const QVariant &v) { return QString::number(readTime32(v)); }, "-5"},
        {"unsigned 16-bit", bindUShort(65535), "integer", "65535",
         [](const QVariant &v) { return QString::number(readUShort(v)); }, "65535"},
        {"unsigned", bindUInt(4000000000u), "integer", "4000000000",
         [](const QVariant &v) { return QString::number(readUInt(v)); }, "4000000000"},
        {"signed code", bindInt(-1), "integer", "-1", [](const QVariant &v) { return QString::number(readInt(v)); },
         "-1"},
        {"true", bindBool(true), "integer", "1", [](const QVariant &v) { return readBool(v) ? "true" : "false"; },
         "true"},
        {"false", bindBool(false), "integer", "0", [](const QVariant &v) { return readBool(v) ? "true" : "false"; },
         "false"},
        {"absent identifier", bindAbsentId(), "null", "<null>", readText, ""},
    };
    TvTest::TempDir dir;
    TvTest::SqliteFile f(QString::fromStdString(dir.file("binding.sqlite")));
    // The column has no declared type, so SQLite converts nothing on insert and typeof() shows the
    // class that was bound.
    f.exec(QStringLiteral("CREATE TABLE v (x)"));
    for (const Case &c : cases) {
        // With one row at a time the SELECTs below need no WHERE clause.
        f.exec(QStringLiteral("DELETE FROM v"));
        QSqlQuery insert(f.db());
        ASSERT_TRUE(insert.prepare(QStringLiteral("INSERT INTO v (x) VALUES (:x)")));
        insert.bindValue(QStringLiteral(":x"), c.bound, QSql::In);
        ASSERT_TRUE(insert.exec()) << c.name;
        EXPECT_EQ(f.text(QStringLiteral("SELECT typeof(x) FROM v")), QLatin1String(c.storedType)) << c.name;
        EXPECT_EQ(f.text(QStringLiteral("SELECT x FROM v")), QString::fromUtf8(c.stored)) << c.name;
        QSqlQuery select(f.db());
        ASSERT_TRUE(select.exec(QStringLiteral("SELECT x FROM v")) && select.next());
        EXPECT_EQ(c.read(select.value(0)), QString::fromUtf8(c.readBack)) << c.name;
    }
}
