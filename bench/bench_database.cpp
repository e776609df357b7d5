// The preferences save (400 keys inside a transaction) against raw prepared
// inserts of the same rows, and the opening of a 20 MB configuration database
// (integrity check and an upgrade with nothing to do).
#include "BenchMain.h"
#include "database/DatabaseConnection.h"
#include "database/DatabaseConstants.h"
#include "database/DatabaseController.h"
#include "database/DatabaseManager.h"
#include "toolkit/core/Properties.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

constexpr int kPreferenceKeys = 400;
constexpr qint64 kLargeDatabaseBytes = 20 * 1024 * 1024;

// The handler that was active before quietHandler was installed. While it is null, quietHandler
// discards everything it receives.
QtMessageHandler g_previous = nullptr;

void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type >= QtWarningMsg && g_previous)
        g_previous(type, context, text);
}

// The member order matters: the path is made from the directory, and destruction runs backwards.
// The connection is closed and released first, then the manager goes, and the temporary directory
// is removed last, when the file is no longer in use by them.
struct Database {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("db.sqlite"));
    DatabaseManager manager;
    std::unique_ptr<DatabaseConnection> connection;

    Database()
    {
        DatabaseManagerInitParams params;
        params.driverName = QLatin1String(DatabaseConstants::SqliteDriver);
        // Qt identifies connections by name, and adding one under an existing name replaces the
        // old one. The initialisation and the working connection therefore have different names.
        params.connectionName = QStringLiteral("qt_bench_init");
        params.scriptPath = QLatin1String(DatabaseConstants::SchemaScriptPath);
        params.connectionParams.databaseName = path;
        manager.init(params);
        connection.reset(manager.createConnection(QStringLiteral("qt_bench")));
        connection->open();
    }
    ~Database() { connection->close(); }
};

TkCore::Properties preferenceMap()
{
    TkCore::Properties properties;
    for (int i = 0; i < kPreferenceKeys; ++i)
        properties.setString(
            TkCore::String(QStringLiteral("settings.bench.key%1").arg(i, 4, 10, QLatin1Char('0')).toUtf8().constData()),
            TkCore::String("value of the setting"));
    return properties;
}

void BM_SavePreferences(benchmark::State &state)
{
    Database db;
    DatabaseController controller(db.connection.get());
    const TkCore::Properties properties = preferenceMap();
    for (auto _ : state) {
        controller.transaction();
        const bool ok = controller.savePreferences(properties);
        // The result of the save is handed to commit, so the transaction is ended on failure as
        // well as on success.
        controller.commit(ok);
        if (!ok)
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SavePreferences)->Unit(benchmark::kMillisecond);

// Baseline: the same rows with one prepared statement and nothing else.
void BM_RawPreparedInserts(benchmark::State &state)
{
    Database db;
    QSqlDatabase *sql = db.connection->getDatabase();
    QStringList keys;
    for (int i = 0; i < kPreferenceKeys; ++i)
        keys << QStringLiteral("settings.bench.key%1").arg(i, 4, 10, QLatin1Char('0'));
    for (auto _ : state) {
        sql->transaction();
        // Removes the rows of the previous iteration within the same transaction, so the table
        // holds the same 400 rows after each pass. The delete is part of the measured time.
        QSqlQuery(*sql).exec(QStringLiteral("DELETE FROM preferences"));
        QSqlQuery insert(*sql);
        // Prepared once per iteration and executed 400 times with new bindings, so the parsing of
        // the statement is spread over all rows.
        insert.prepare(QStringLiteral("INSERT INTO preferences (key, value) VALUES (:key, :value)"));
        for (const QString &key : keys) {
            insert.bindValue(QStringLiteral(":key"), key);
            insert.bindValue(QStringLiteral(":value"), QStringLiteral("value of the setting"));
            insert.exec();
        }
        sql->commit();
    }
}
BENCHMARK(BM_RawPreparedInserts)->Unit(benchmark::kMillisecond);

void BM_OpenLargeDatabase(benchmark::State &state)
{
    Database db;
    {
        QSqlDatabase *sql = db.connection->getDatabase();
        sql->transaction();
        QSqlQuery insert(*sql);
        insert.prepare(QStringLiteral("INSERT INTO device_properties (device_id, key, value) VALUES (1, :k, :v)"));
        const QString value(1000, QLatin1Char('p'));
        // The size is read from the file before each row. The row limit ends the loop if the file
        // does not grow as expected: 100,000 values of 1,000 characters are about 100 MB, far
        // beyond the target.
        for (int i = 0; QFileInfo(db.path).size() < kLargeDatabaseBytes && i < 100000; ++i) {
            insert.bindValue(QStringLiteral(":k"), QStringLiteral("device.key%1").arg(i));
            insert.bindValue(QStringLiteral(":v"), value);
            insert.exec();
            // Rows still pending in a transaction need not be visible in the file size, so a
            // commit follows every 2,000 rows, about 2 MB, first at i = 1999. A new transaction is
            // opened at once, which leaves one open for the commit after the loop wherever the
            // loop stops.
            if (i % 2000 == 1999) {
                sql->commit();
                sql->transaction();
            }
        }
        sql->commit();
    }
    state.counters["MB"] = double(QFileInfo(db.path).size()) / (1024.0 * 1024.0);
    DatabaseManagerInitParams params;
    params.driverName = QLatin1String(DatabaseConstants::SqliteDriver);
    // Differs from the two names used by the Database fixture, whose own connection stays open
    // during the measurement.
    params.connectionName = QStringLiteral("qt_bench_open");
    params.scriptPath = QLatin1String(DatabaseConstants::SchemaScriptPath);
    params.connectionParams.databaseName = db.path;
    for (auto _ : state) {
        // A new manager per iteration makes each init a full opening; its destruction is timed
        // too.
        DatabaseManager manager;
        if (!manager.init(params))
            state.SkipWithError("open failed");
    }
}
// With a fixed count the library does not search for one by calling the function repeatedly, which
// would fill a new 20 MB file each time.
BENCHMARK(BM_OpenLargeDatabase)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    // Saves the previous handler while installing the new one, so that quietHandler can forward to
    // it.
    return TvBench::runBenchmarks<QCoreApplication>(argc, argv,
                                                    [] { g_previous = qInstallMessageHandler(&quietHandler); });
}
