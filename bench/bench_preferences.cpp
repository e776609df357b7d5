// Typed preference getters, which build their key, look it up in the ordered
// map and convert the text on every call, against a QHash<QString, QString>
// lookup followed by the same whole-text parse. Goal: within 3 times the
// baseline. The store holds a realistic set of about 60 keys.
#include "model/Preferences.h"
#include "model/WholeNumber.h"

#include <QHash>
#include <QString>

#include <benchmark/benchmark.h>

namespace
{

constexpr int kFillerKeys = 50;

void fill(Preferences &prefs, QHash<QString, QString> &hash)
{
    for (int i = 0; i < kFillerKeys; ++i) {
        const QString key = QString("settings.filler.key%1.value").arg(i);
        prefs.setValue(key, QString::number(i));
        hash.insert(key, QString::number(i));
    }
    prefs.setViewInfos(863);
    prefs.setStartupSingleInstance(true);
    prefs.setServicePort(25001);
    prefs.setSearchMode(4);
    prefs.setQuickAccessLink("https://example.org/");
    hash.insert("settings.visualization.viewinfos", "863");
    hash.insert("settings.startup.singleinstance", "true");
    hash.insert("settings.service.port", "25001");
    hash.insert("settings.visualization.search.mode", "4");
    hash.insert("settings.miscellaneous.quickaccesslink", "https://example.org/");
}

// The store's rule: an optional sign, digits, nothing else.
int parseWhole(QStringView text)
{
    const QByteArray bytes = text.toLatin1();
    int32_t value = -1;
    return WholeNumber::parseInt32(std::string_view(bytes.constData(), size_t(bytes.size())), &value) ? value : -1;
}

void BM_PreferencesGetViewInfos(benchmark::State &state)
{
    Preferences prefs;
    QHash<QString, QString> hash;
    fill(prefs, hash);
    for (auto _ : state)
        benchmark::DoNotOptimize(prefs.getViewInfos());
}
BENCHMARK(BM_PreferencesGetViewInfos);

void BM_HashGetViewInfos(benchmark::State &state)
{
    Preferences prefs;
    QHash<QString, QString> hash;
    fill(prefs, hash);
    for (auto _ : state) {
        const QString key = QStringLiteral("settings.visualization.viewinfos");
        const auto it = hash.constFind(key);
        benchmark::DoNotOptimize(it == hash.cend() || it->isEmpty() ? 863 : parseWhole(*it));
    }
}
BENCHMARK(BM_HashGetViewInfos);

void BM_PreferencesIsStartupSingleInstance(benchmark::State &state)
{
    Preferences prefs;
    QHash<QString, QString> hash;
    fill(prefs, hash);
    for (auto _ : state)
        benchmark::DoNotOptimize(prefs.isStartupSingleInstance());
}
BENCHMARK(BM_PreferencesIsStartupSingleInstance);

void BM_HashIsStartupSingleInstance(benchmark::State &state)
{
    Preferences prefs;
    QHash<QString, QString> hash;
    fill(prefs, hash);
    for (auto _ : state) {
        const QString key = QStringLiteral("settings.startup.singleinstance");
        const auto it = hash.constFind(key);
        benchmark::DoNotOptimize(it == hash.cend() ? true : *it == QLatin1String("true"));
    }
}
BENCHMARK(BM_HashIsStartupSingleInstance);

} // namespace

BENCHMARK_MAIN();
