// The Foxstream server's URLs read by the "foxstream" access and demultiplexer
// against the fake server: live pictures through an acquisition thread, and
// the alarm tags of an event context handed to the server's event reader.
#include "support/acquisition/AcquisitionTestSupport.h"
#include "support/acquisition/LivePeers.h"

#include "acquisition/AcquisitionThread.h"
#include "acquisition/AcquisitionThreadPool.h"
#include "devices/io/FoxstreamAnalysisServer.h"
#include "media/access/FoxstreamAccessModule.h"
#include "media/modules/demux/FoxstreamDemux.h"
#include "support/Peer.h"
#include "support/QIModuleThreading.h"
#include "support/TempDir.h"
#include "support/TestSecrets.h"
#include "support/media/DemuxTestSink.h"
#include "toolkit/system/HttpConnector.h"
#include "toolkit/system/HttpSecurityPolicy.h"

#include "AnalysisTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace TkDevice;

namespace
{

// The fake server with the loader's credentials, and a server device reaching it.
struct FoxstreamRig {
    // Starts the fake first, because its port is needed for the allowance and later for the
    // contexts. False means that the process did not start or gave no usable port, and the test
    // must not go on.
    bool start(const std::vector<std::string> &options)
    {
        std::vector<std::string> argv = {"/usr/bin/python3", TvTest::sourceDir() + "/tests/peers/foxstream_peer.py",
                                         "--user",           "operator",
                                         "--password",       TvTest::Secrets::FoxstreamLoginPassword};
        argv.insert(argv.end(), options.begin(), options.end());
        if (!peer.start(argv))
            return false;
        port = peer.waitForPort();
        server = QSharedPointer<FoxstreamAnalysisServer>::create();
        server->setAccessHostname("127.0.0.1");
        server->setAccessUsername("operator");
        server->setAccessPassword(TvTest::Secrets::FoxstreamLoginPassword);
        // The operator allowed the password in clear to the fake.
        TkNetwork::HttpSecurityPolicy::instance().setBasicOverPlainHttpAllowed(TkCore::String("127.0.0.1"), port, true);
        return port > 0;
    }
    // The policy is one object for the whole process, so an allowance left in it would reach later
    // tests.
    ~FoxstreamRig() { TkNetwork::HttpSecurityPolicy::instance().clear(); }
    // Call this after start, since the port is copied into the context here. The caller shares
    // ownership of what it gets.
    QSharedPointer<DeviceContext> context(const char *type, const char *channel)
    {
        auto c = QSharedPointer<DeviceContext>::create();
        c->setType(type);
        c->setAccessProtocol(IAccessProtocol::Foxstream);
        c->setAccessPort(port);
        c->channelIds().append(TkCore::String(channel));
        // isEvent is asked after setType above, so that it judges the type given. Event contexts
        // also name the group "FoxXml", the one the server's own configuration lists.
        if (c->isEvent()) {
            c->setIncludeEvents(true);
            c->setEventGroupId("FoxXml");
        }
        return c;
    }

    // Members are destroyed in reverse order, so the server device goes before the process it
    // talks to.
    TvTest::PeerProcess peer;
    int port = -1;
    QSharedPointer<FoxstreamAnalysisServer> server;
};

TEST(FoxstreamEndToEnd, LivePicturesOfCamera3ThroughAnAcquisitionThread)
{
    std::string why;
    ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
    TvTest::TempDir dir;
    const std::string jpeg = TvTest::makeWithFfmpeg("-f lavfi -i testsrc2=size=320x240 -frames:v 1", "jpg");
    ASSERT_FALSE(jpeg.empty());
    // The fake gets the picture as a path, so it must be a file. The directory is declared before
    // the rig and thus outlives the fake that uses it.
    const std::string picture = dir.write("picture.jpg", jpeg);
    FoxstreamRig rig;
    // Pictures come until the test hangs up: on a loaded machine the demultiplexer drops those that
    // come later than the pace of the first, for up to a second at a time.
    ASSERT_TRUE(rig.start({"--live-jpeg", picture, "--live-answers", "100000"}));

    auto handler = QSharedPointer<AcqTest::TestStreamHandler>::create();
    handler->setStreamIdentifier(StreamIdentifier(31, 1));
    auto params = AcquisitionParams::create(1, 31, QStringLiteral("live"));
    params->setDevice(rig.server);
    params->setContext(rig.context("video", "3"));
    params->setStreamHandler(handler);
    auto thread = AcquisitionThread::create(params);
    // Without a restart, a stream that ends early shows as too few pictures instead of being made
    // up for by another run.
    thread->setRestartOnEnd(false);
    auto listener = QSharedPointer<AcqTest::RecordingListener>::create();
    AcquisitionThreadPool pool;
    ASSERT_TRUE(thread->prepare());
    // The listener is added before the pool starts the thread, so the first pictures are counted
    // too.
    thread->addListener(listener);
    pool.addThread(thread);
    pool.startAll(QThread::LowestPriority);
    // The result is kept and asserted only after the thread has been stopped and disposed of. A
    // failing ASSERT here would leave the test with the thread still running.
    const bool pictures = listener->waitFor([&](const auto &) { return listener->mediaCount() >= 5; }, 30000);
    pool.stopAll();
    pool.clear();
    thread->dispose();
    ASSERT_TRUE(pictures) << listener->mediaCount() << " pictures";
    const std::vector<std::string> urls = handler->urls();
    ASSERT_FALSE(urls.empty());
    EXPECT_NE(urls[0].find("/live?camid=3&mode=jpg"), std::string::npos) << urls[0];
    // The live request named camera 3.
    std::string message;
    // Skips other messages, such as the login, until the live request comes. An empty line means
    // that none came within two seconds. It ends the loop, and the check below then fails on the
    // empty text.
    do {
        message = rig.peer.waitForLine("MSG ", 2000);
    } while (!message.empty() && message.find("type=\"live\"") == std::string::npos);
    EXPECT_NE(message.find("camid=\"3\""), std::string::npos) << message;
}

// Hands what the access reads to the demultiplexer and ends the access once an
// alarm tag has come out of it.
class AlarmBridge : public IAccessModuleHandler
{
public:
    // Both pointers are borrowed: the demultiplexer and the sink must outlive the bridge, and the
    // sink must be the one set as the demultiplexer's handler.
    explicit AlarmBridge(FoxstreamDemuxModuleContext *demux, DemuxTest::Sink *sink) : m_demux(demux), m_sink(sink) {}
    bool onContentType(IAccessModuleContext *, int32_t, int32_t) override { return true; }
    void onError(const ModuleError &) override {}
    // Feeds the bytes through the demultiplexer, which fills the sink during the call, then looks
    // in the sink for XML. The access learns through the flags that it may end.
    bool onAccessData(IAccessModuleContext *, const uint8_t *data, uint32_t length, int32_t *flags,
                      IModuleDataInfos *) override
    {
        // Without flags there is no way to signal the end, and flags already set mean that this
        // call is not plain data, so neither reaches the demultiplexer.
        if (!flags || *flags != 0)
            return true;
        int32_t demuxFlags = 0;
        m_demux->demux(data, length, &demuxFlags);
        // The sink keeps its packets between calls, so an alarm found once sets the flag on later
        // calls as well.
        for (const auto &packet : m_sink->packets)
            if (packet.dataType == DataType::data(DataType::DataXML))
                *flags |= Foxstream::AnswerComplete;
        return true;
    }

private:
    FoxstreamDemuxModuleContext *m_demux;
    DemuxTest::Sink *m_sink;
};

TEST(FoxstreamEndToEnd, AlarmTagsOfAnEventContextBecomeEvents)
{
    FoxstreamRig rig;
    ASSERT_TRUE(rig.start({"--alarm-at", "2", "--alarm",
                           R"(<fox type="alarm" subtype="intrusion" mode="on" camid="3" timestamp="1700000000"/>)"}));
    const QSharedPointer<DeviceContext> context = rig.context("event", "3");
    const TkCore::StreamUrl url = rig.server->streamUrl(context.data());
    EXPECT_EQ(AnalysisTest::text(url.path()), "/alarm");

    QIModuleThreading threading;
    FoxstreamDemuxModule demuxModule(&threading);
    ASSERT_TRUE(demuxModule.initialize());
    DemuxTest::Sink sink;
    std::unique_ptr<FoxstreamDemuxModuleContext> demux(
        static_cast<FoxstreamDemuxModuleContext *>(demuxModule.createContext(7, 0)));
    // The handler is set before the access starts, because packets come out while data is being
    // read.
    demux->setHandler(&sink);
    FoxstreamAccessModule accessModule(&threading);
    ASSERT_TRUE(accessModule.initialize());
    AlarmBridge bridge(demux.get(), &sink);
    {
        // The block ends the access context before its module is disposed of, and while the bridge
        // it points to still exists.
        std::unique_ptr<FoxstreamAccessModuleContext> access(
            static_cast<FoxstreamAccessModuleContext *>(accessModule.createContext(0)));
        access->setHandler(&bridge);
        access->setTimeouts(2000, 2000);
        // start returns once the stream has ended, so the sink can be read afterwards without
        // waiting. StartEnded is the result after the bridge has set its flag.
        EXPECT_EQ(access->start(url, nullptr), IAccessModule::StartEnded);
    }
    accessModule.dispose();

    std::unique_ptr<IDeviceEventStreamHandler> handler(rig.server->createEventStreamHandler(context.data()));
    ASSERT_TRUE(handler);
    int alarms = 0;
    for (const auto &packet : sink.packets) {
        if (packet.dataType != DataType::data(DataType::DataXML))
            continue;
        ++alarms;
        // The packet's bytes carry no terminating zero of their own, so they are copied into a
        // string before c_str is used.
        const std::string tag(packet.bytes.begin(), packet.bytes.end());
        EXPECT_EQ(handler->processEventStream(TkCore::String(tag.c_str()), "XML"), 1) << tag;
    }
    // Without this count, a sink with no alarm would pass the loop above unnoticed.
    EXPECT_EQ(alarms, 1);
    ASSERT_EQ(handler->events()->size(), 1u);
    const DeviceEvent *event = (*handler->events())[0];
    EXPECT_EQ(event->provider(), DeviceEventProvider::Foxstream);
    EXPECT_EQ(event->type(), DeviceEventType::Intrusion);
    // The tag's mode="on" gives step 1, and its timestamp is taken as seconds without change.
    EXPECT_EQ(event->step(), 1);
    EXPECT_EQ(AnalysisTest::text(event->channelId()), "3");
    EXPECT_EQ(event->time().seconds(), 1700000000);
    // The context goes before the module that created it, so it is reset here rather than at the
    // end of the test.
    demux.reset();
    demuxModule.dispose();
}

// The demultiplexer hands over an alarm's opening tag alone: a tag with child
// elements comes without them, which the reader still takes (no nesting checks).
TEST(FoxstreamEndToEnd, OpeningTagAloneStillGivesItsEvent)
{
    // No fake and no host are needed: the event reader works on the text handed to it.
    FoxstreamAnalysisServer server;
    DeviceContext context;
    context.setType("event");
    context.channelIds().append(TkCore::String("3"));
    std::unique_ptr<IDeviceEventStreamHandler> handler(server.createEventStreamHandler(&context));
    // This tag also has no timestamp, and it still counts as one event.
    EXPECT_EQ(handler->processEventStream(R"(<fox type="alarm" subtype="intrusion" mode="on" camid="3">)", "XML"), 1);
}

} // namespace
