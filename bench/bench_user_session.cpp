// The user-session upload up to its creation request with 1000 enciphered
// overview pictures of 30 KB, beside MD5 of the same bytes alone and their
// deciphering alone; the download of a 200-file dataset of which 199 are on
// disk, counting the requests beyond the listing and the configuration.
#include "BenchMain.h"
#include "app/services/UserSessionServiceController.h"

#include "acquisition/ModuleHttpConnector.h"
#include "app/paths/AppPaths.h"
#include "support/Peer.h"
#include "support/QError.h"
#include "support/QStringCipher.h"
#include "support/SecretSettings.h"
#include "support/TempDir.h"
#include "support/acquisition/LivePeers.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QUrl>

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <memory>

namespace
{

constexpr int OverviewCount = 1000;
constexpr int OverviewSize = 30 * 1024;
constexpr int DatasetFiles = 200;
constexpr const char User[] = "bench";
constexpr const char Password[] = "bench-password";

size_t collect(char *data, size_t size, size_t count, void *out)
{
    static_cast<std::string *>(out)->append(data, size * count);
    return size * count;
}

struct Setup {
    TvTest::TempDir temp;
    TvTest::PeerProcess peer;
    int port = -1;
    std::vector<QByteArray> pictures;
    std::vector<QByteArray> stored;
    // How the session client installs and uploads a configuration: nothing to install, a small document.
    UserSessionConfigurationAccess access;

    std::string control(const std::string &path, const std::string &body, bool post = true)
    {
        std::string answer;
        CURL *handle = curl_easy_init();
        const std::string url = "http://127.0.0.1:" + std::to_string(port) + path;
        curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &collect);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, &answer);
        if (post) {
            curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.c_str());
            curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE, long(body.size()));
        }
        curl_easy_perform(handle);
        curl_easy_cleanup(handle);
        return answer;
    }
    int requestCount(const char *path)
    {
        int count = 0;
        const QJsonArray log =
            QJsonDocument::fromJson(QByteArray::fromStdString(control("/_control/log", {}, false))).array();
        for (const QJsonValue &entry : log) {
            bool authorized = false;
            for (const QJsonValue &h : entry["headers"].toArray())
                authorized |= h[0].toString().compare(u"Authorization", Qt::CaseInsensitive) == 0;
            count += authorized && entry["path"].toString() == QLatin1String(path);
        }
        return count;
    }
    QUrl url() const
    {
        QUrl u(QStringLiteral("http://127.0.0.1/"));
        u.setPort(port);
        u.setUserName(QString::fromLatin1(User));
        u.setPassword(QString::fromLatin1(Password));
        return u;
    }

    Setup()
    {
        const QString configuration = QString::fromStdString(temp.path()) + QStringLiteral("/config");
        QDir().mkpath(configuration);
        initApplicationDirectories(QDir(configuration));
        initUserSessionDirectories(QStringLiteral("0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0"));
        setUserSessionActive(true);
        std::string why;
        AcqTest::registerRealModules(&why);
        ModuleHttpConnector::install(nullptr);
        peer.start({"python3", TvTest::sourceDir() + "/tests/peers/user_session_peer.py", "--user", User, "--password",
                    Password});
        port = peer.waitForPort();
        access.document = [] { return QByteArray("<configuration/>"); };
        access.loadVirginConfiguration = [] { return true; };
        access.loadConfigurationFile = [](const QSharedPointer<UserSessionDatasetFile> &) { return true; };

        QStringCipher cipher(SecretSettings::storedPasswordKey());
        QDir overview = getUserOverviewDirectory();
        for (int i = 0; i < OverviewCount; ++i) {
            // Incompressible, as JPEG data is.
            QByteArray picture(OverviewSize, '\0');
            QRandomGenerator random(quint32(i + 1));
            random.fillRange(reinterpret_cast<quint32 *>(picture.data()), OverviewSize / 4);
            pictures.push_back(picture);
            stored.push_back(cipher.encryptToByteArray(picture));
            const QString path = overview.filePath(QStringLiteral("devices/%1/stream_1.jpg").arg(i));
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write(stored.back());
        }
    }
};

Setup &setup()
{
    static Setup instance;
    return instance;
}

void BM_SaveUpToCreation(benchmark::State &state)
{
    Setup &s = setup();
    s.control("/_control/reset", "");
    // The creation refused: the run stops right after its request.
    s.control("/_control/script", R"({"path":"/service/users/sessions/create","status":500,"body":""})");
    UserSessionServiceController controller(s.url(), s.access);
    for (auto _ : state) {
        QError error;
        benchmark::DoNotOptimize(controller.saveConfig(&error));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * OverviewCount * OverviewSize);
}
BENCHMARK(BM_SaveUpToCreation)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Md5OfTheSameBytes(benchmark::State &state)
{
    Setup &s = setup();
    for (auto _ : state) {
        for (const QByteArray &picture : s.pictures)
            benchmark::DoNotOptimize(QCryptographicHash::hash(picture, QCryptographicHash::Md5));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * OverviewCount * OverviewSize);
}
BENCHMARK(BM_Md5OfTheSameBytes)->Unit(benchmark::kMillisecond);

void BM_DecipherOfTheSameBytes(benchmark::State &state)
{
    Setup &s = setup();
    QStringCipher cipher(SecretSettings::storedPasswordKey());
    for (auto _ : state) {
        for (const QByteArray &text : s.stored)
            benchmark::DoNotOptimize(cipher.decryptToByteArray(text));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * OverviewCount * OverviewSize);
}
BENCHMARK(BM_DecipherOfTheSameBytes)->Unit(benchmark::kMillisecond);

void BM_DownloadWith199Of200Present(benchmark::State &state)
{
    Setup &s = setup();
    s.control("/_control/reset", "");
    QJsonArray files;
    files.append(QJsonObject{{"filename", "config.xml"},
                             {"datatype", "configuration_file"},
                             {"filetype", "xml"},
                             {"contents", QString::fromLatin1(QByteArray("<configuration/>").toBase64())}});
    QStringCipher cipher(SecretSettings::storedPasswordKey());
    for (int i = 1; i < DatasetFiles; ++i) {
        const QByteArray contents = s.pictures[size_t(i)].left(4096);
        const QString name = QStringLiteral("mapimage_%1.jpg").arg(i, 4, 10, QLatin1Char('0'));
        files.append(QJsonObject{{"filename", name},
                                 {"datatype", "map"},
                                 {"filetype", "jpg"},
                                 {"contents", QString::fromLatin1(contents.toBase64())}});
        QDir().mkpath(getUserMapsDirectory().absolutePath());
        QFile file(getUserMapsDirectory().filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(cipher.encryptToByteArray(contents));
    }
    s.control("/_control/dataset",
              QJsonDocument(QJsonObject{{"created", 1750000000}, {"files", files}}).toJson().toStdString());
    const QString absent = getUserMapsDirectory().filePath(QStringLiteral("mapimage_0001.jpg"));
    UserSessionServiceController controller(s.url(), s.access);
    int fetched = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(absent);
        const int before = s.requestCount(UserSessionServiceController::GetFilePath);
        state.ResumeTiming();
        QError error;
        benchmark::DoNotOptimize(controller.loadConfig(&error));
        state.PauseTiming();
        fetched = s.requestCount(UserSessionServiceController::GetFilePath) - before;
        state.ResumeTiming();
    }
    // The configuration and the one absent picture.
    state.counters["file_requests"] = fetched;
}
BENCHMARK(BM_DownloadWith199Of200Present)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return TvBench::runBenchmarks<QCoreApplication>(argc, argv);
}
