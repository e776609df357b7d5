#include "LivePeers.h"

#include "AcquisitionTestSupport.h"
#include "acquisition/ApplicationPaths.h"
#include "media/access/AccessModules.h"
#include "media/modules/HttpMultipartDemux.h"
#include "media/modules/ModulesController.h"

#include <QDir>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace AcqTest
{

bool registerRealModules(std::string *why)
{
    static int state = 0; // 0 not tried, 1 ok, 2 failed
    static std::string reason;
    if (state == 0) {
        ModulesController *registry = ModulesController::instance();
        if (!AccessModules::registerWith(registry)) {
            reason = "the libcurl access module could not be put in the registry";
            state = 2;
        } else if (!registry->setModuleFactory("HttpMultipartDemuxModule", &createModule<HttpMultipartDemuxModule>)) {
            reason = "the http-multipart demux could not be put in the registry";
            state = 2;
        } else {
            state = registry->registerModules(TkCore::Properties()) ? 1 : 2;
            if (state == 2)
                reason = "module registration failed";
        }
        const QString cache = QDir::temp().filePath(QStringLiteral("acq-http-cache-%1").arg(getpid()));
        QDir().mkpath(cache);
        setHttpCacheDirectory(QDir(cache));
    }
    if (why)
        *why = reason;
    return state == 1;
}

bool isListening(int port)
{
    std::ifstream in("/proc/net/tcp");
    std::string line;
    char wanted[16];
    std::snprintf(wanted, sizeof wanted, ":%04X", port);
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state;
        fields >> slot >> local >> remote >> state;
        if (state == "0A" && local.size() > 5 && local.compare(local.size() - 5, 5, wanted) == 0)
            return true;
    }
    return false;
}

std::unique_ptr<TvTest::PeerProcess> startMjpegServer(int port, int fps)
{
    auto peer = std::make_unique<TvTest::PeerProcess>();
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/video.mjpg";
    const std::string source = "testsrc2=size=640x360:rate=" + std::to_string(fps);
    if (!peer->start({"ffmpeg",
                      "-nostdin",
                      "-v",
                      "error",
                      "-re",
                      "-f",
                      "lavfi",
                      "-i",
                      source,
                      "-c:v",
                      "mjpeg",
                      "-q:v",
                      "5",
                      "-f",
                      "mpjpeg",
                      "-boundary_tag",
                      "acqboundary",
                      "-content_type",
                      "multipart/x-mixed-replace;boundary=acqboundary",
                      "-listen",
                      "1",
                      url}))
        return nullptr;
    if (!waitUntil([port]() { return isListening(port); }, 10000))
        return nullptr;
    return peer;
}

} // namespace AcqTest
