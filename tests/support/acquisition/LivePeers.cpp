#include "support/acquisition/LivePeers.h"

#include "app/paths/AppPaths.h"
#include "app/registry/ModuleRegistry.h"
#include "media/modules/ModulesController.h"
#include "support/acquisition/AcquisitionTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <cstring>

namespace AcqTest
{

namespace
{

// 0 not tried, 1 ok, 2 failed.
int g_realState = 0;

// Removed at the tests' tear-down, which runs however the program ends after them (a quick exit skips the
// destructors of statics).
class ConfigurationFolder : public ::testing::Environment
{
public:
    QString path() const { return m_folder.path(); }
    void TearDown() override { m_folder.remove(); }

private:
    QTemporaryDir m_folder{QDir::temp().filePath(QStringLiteral("acq-configuration-XXXXXX"))};
};

} // namespace

bool registerRealModules(std::string *why)
{
    static std::string reason;
    if (g_realState == 0) {
        if (!ModuleRegistry::registerAllModules(ModulesController::instance(), TkCore::Properties()))
            reason = "module registration failed";
        g_realState = reason.empty() ? 1 : 2;
        // The access module keeps its cookie files in the HTTP cache of the program's folders: a folder of this
        // test program's own, removed when the tests end.
        auto *configuration = new ConfigurationFolder();
        ::testing::AddGlobalTestEnvironment(configuration);
        initApplicationDirectories(QDir(configuration->path()));
        QDir().mkpath(getHttpCacheDirectory().path());
    }
    if (why)
        *why = reason;
    return g_realState == 1;
}

bool replaceModules(std::span<const ModuleReplacement> replacements, const TkCore::Properties &properties)
{
    ModulesController *registry = ModulesController::instance();
    registry->disposeModules();
    bool known = true;
    for (const ModuleReplacement &r : replacements)
        known = registry->setModuleFactory(r.className, r.factory) && known;
    return registry->registerModules(properties) && known;
}

void restoreModules(std::span<const ModuleReplacement> replacements, bool registerAgain)
{
    ModulesController *registry = ModulesController::instance();
    registry->disposeModules();
    for (const ModuleReplacement &r : replacements)
        for (const ModuleRow &row : ModuleRegistry::moduleTable())
            if (std::strcmp(row.className, r.className) == 0)
                registry->setModuleFactory(row.className, row.factory);
    if (registerAgain)
        registry->registerModules(TkCore::Properties());
}

bool isListening(int port)
{
    return TvTest::hasLocalTcpSocket(port, {"0A"});
}

std::unique_ptr<TvTest::PeerProcess> startMjpegServer(int &port, int fps, const std::string &pattern,
                                                      const std::string &path)
{
    return startMjpegGraphServer(port, pattern + ":rate=" + std::to_string(fps), path);
}

std::unique_ptr<TvTest::PeerProcess> startMjpegGraphServer(int &port, const std::string &source,
                                                           const std::string &path)
{
    return startMjpegInputServer(port, {"-f", "lavfi", "-i", source}, path);
}

std::unique_ptr<TvTest::PeerProcess> startMjpegInputServer(int &port, const std::vector<std::string> &input,
                                                           const std::string &path, int quality,
                                                           const std::function<int()> &offer)
{
    std::unique_ptr<TvTest::PeerProcess> started;
    const auto startAt = [&](int at) {
        auto peer = std::make_unique<TvTest::PeerProcess>();
        const std::string url = "http://127.0.0.1:" + std::to_string(at) + path;
        std::vector<std::string> argv{"ffmpeg", "-nostdin", "-v", "error", "-re"};
        argv.insert(argv.end(), input.begin(), input.end());
        argv.insert(argv.end(),
                    {"-c:v", "mjpeg", "-q:v", std::to_string(quality), "-f", "mpjpeg", "-boundary_tag", "acqboundary",
                     "-content_type", "multipart/x-mixed-replace;boundary=acqboundary", "-listen", "1", url});
        // ffmpeg's "-listen 1" closes its listening socket once it accepted its one client: a client that retries
        // fast may connect between two looks, so an accepted connection of its own counts as started too. An
        // ffmpeg that could not bind the port exits.
        if (!peer->startServing(argv, at))
            return false;
        started = std::move(peer);
        return true;
    };
    if (port > 0)
        return startAt(port) ? std::move(started) : nullptr;
    port = TvTest::startOnFreeTcpPort(startAt, offer);
    return started;
}

} // namespace AcqTest
