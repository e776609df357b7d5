// The stream cell's stream handler: request headers seen by a real HTTP peer,
// replay pacing of files, decryption of exports, content information, frame
// labelling, filter contexts and the guarded controller.

#include "acquisition/StreamViewStreamHandler.h"
#include "acquisition/AcquisitionStreamThread.h"
#include "acquisition/StreamViewFormats.h"
#include "acquisition/frames/MediaEncryption.h"
#include "media/access/AccessInfos.h"
#include "media/modules/IDemuxModule.h"
#include "media/modules/ModuleTable.h"
#include "media/modules/ModulesController.h"
#include "media/types/FrameMeta.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "support/LogCapture.h"
#include "support/Peer.h"
#include "support/SecretSettings.h"
#include "support/TempDir.h"
#include "support/acquisition/AcquisitionTestSupport.h"
#include "support/acquisition/LivePeers.h"
#include "toolkit/system/HttpConnector.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;

// ---------------------------------------------------------------------------
// An access module for "file" URLs that delivers the frames of the current
// feed with their media times, as a replay of a recorded file would.

struct FeedFrame {
    QByteArray data;
    DataType type;
    TkCore::Timeval time;
    // Copied into the packet's ghostFrame; GhostFramesAreNotWaitedFor sets it to have frames
    // delivered without pacing.
    bool ghost = false;
    // The label the frame brings along itself, which a crop configured on the device overrides.
    TkCore::String transformation;
};

// The script of one access: optional content information first, then the frames in vector order.
struct Feed {
    std::vector<FeedFrame> frames;
    // False means the access announces no content information at all, and infos is then ignored.
    bool withInfos = false;
    IAccessContentInfos infos;
    // Called in the access thread before frame i is delivered.
    std::function<void(int i, IAccessModuleContext *context)> beforeFrame;
};

// Guards g_feed, which the test thread sets and the access thread copies.
std::mutex g_feedMutex;
Feed g_feed;

// Must be called before the access starts: start takes its own copy, so a later call has no effect
// on an access already running.
void setFeed(const Feed &feed)
{
    std::lock_guard<std::mutex> lock(g_feedMutex);
    g_feed = feed;
}

class FeederContext : public IAccessModuleContext
{
public:
    explicit FeederContext(IModule *module) : IAccessModuleContext(module, 0) {}
    // Atomic because abort sets it while the loop in start, usually in another thread, reads it.
    std::atomic<bool> aborted{false};
};

// Plays g_feed to whoever starts it. Pause and resume do nothing, so the timing seen by the tests
// comes from the handler and not from the module.
class FeederAccessModule : public IAccessModule
{
public:
    explicit FeederAccessModule(TkThreading::IModuleThreading *threading) : IAccessModule("test-feeder", threading) {}
    // The caller owns the returned context; the tests that create one directly keep it in a
    // unique_ptr.
    IAccessModuleContext *createContext(int32_t) override { return new FeederContext(this); }
    // Claiming file URLs alone leaves http to the other registered modules and lets a gopher URL
    // find no module here.
    bool supports(int32_t protocol) const override { return protocol == IAccessProtocol::File; }
    void abort(IAccessModuleContext *context) override { static_cast<FeederContext *>(context)->aborted = true; }
    void pause(IAccessModuleContext *) override {}
    void resume(IAccessModuleContext *) override {}

    // Delivers the feed in the calling thread and returns when it is used up or aborted. The URL
    // is ignored, so no file has to exist.
    int32_t start(IAccessModuleContext *context, const TkCore::Url &, int32_t *) override
    {
        auto *c = static_cast<FeederContext *>(context);
        Feed feed;
        {
            // Copied under the lock and played without it, so beforeFrame and the handler's pacing
            // can take their time without blocking setFeed.
            std::lock_guard<std::mutex> lock(g_feedMutex);
            feed = g_feed;
        }
        // The container type goes out before the infos and the data; a refusal of either
        // notification ends the access as failed.
        if (!c->notifyContentType(ContainerType::WholeFrames, 0))
            return StartFailed;
        if (feed.withInfos && !c->notifyInfos(&feed.infos))
            return StartFailed;
        // The abort flag is looked at between frames, so an abort during a delivery takes effect
        // once that delivery returns.
        for (size_t i = 0; i < feed.frames.size() && !c->aborted; ++i) {
            // Runs before the frame is delivered, so an action at index 3 happens after frames 0
            // to 2 and before frame 3.
            if (feed.beforeFrame)
                feed.beforeFrame(static_cast<int>(i), c);
            const FeedFrame &f = feed.frames[i];
            IModuleDataInfos infos(-1, PacketType(PacketType::WholeFrame), TkCore::Timeval::now());
            infos.dataType = f.type;
            infos.frameTime = f.time;
            // A file's pictures are dated by their media time, not by their reading.
            infos.metadataTime = f.time;
            infos.ghostFrame = f.ghost;
            infos.transformationMode = f.transformation;
            // Each feed entry is a complete picture, so each delivery carries the end flag. The
            // variable is set anew per frame because it is passed by pointer.
            int32_t flags = DemuxFlags::FrameEnd;
            c->notifyData(reinterpret_cast<const uint8_t *>(f.data.constData()), uint32_t(f.data.size()), &flags,
                          &infos);
        }
        // An abort that comes after the last frame still counts as aborted, since the flag is read
        // again here.
        return c->aborted ? StartAborted : StartEnded;
    }
};

IModule *createFeeder(TkThreading::IModuleThreading *threading)
{
    return new FeederAccessModule(threading);
}

// ---------------------------------------------------------------------------
// Filter modules with known capabilities and kinds, in the registry's order.

class FakeFilterModule : public IVideoFilterModule
{
public:
    // The capabilities are a set of bits that a lookup compares with what it needs. For example 31
    // holds 1, 2, 4, 8 and 16, so it covers a need of 15 or 19, while 3 covers neither.
    FakeFilterModule(const char *name, int32_t caps, int32_t kind, TkThreading::IModuleThreading *threading)
        : IVideoFilterModule(name, threading), m_caps(caps), m_kind(kind)
    {
    }
    int32_t capabilities() const override { return m_caps; }
    int32_t kind() const override { return m_kind; }
    // Accepts any pair of formats, so that capabilities and kind alone decide which fake a lookup
    // finds.
    bool supports(const TkImage::PixmapFormat &, const TkImage::PixmapFormat &) const override { return true; }
    IVideoFilterModuleContext *createContext() override { return new IVideoFilterModuleContext(this); }

private:
    int32_t m_caps;
    int32_t m_kind;
};

// Any value other than the 0 of the remaining fakes would do; it must also differ from the 5 that
// the lookup test uses as a kind nobody has.
constexpr int32_t KindDraw = 7;

// The poorest fake. It comes before the graph fake in the expected lookups, so a plain conversion
// needing 3 ends here although 31 would cover it as well.
IModule *createScaleFake(TkThreading::IModuleThreading *t)
{
    return new FakeFilterModule("fake-scale", 3, 0, t);
}
IModule *createGraphFake(TkThreading::IModuleThreading *t)
{
    return new FakeFilterModule("fake-graph", 31, 0, t);
}
// 68 is 64 and 4. It lacks the bits 1 and 2 of a plain conversion, so it cannot be picked for one,
// and no other fake has the 64.
IModule *createFisheyeFake(TkThreading::IModuleThreading *t)
{
    return new FakeFilterModule("fake-fisheye", 68, 0, t);
}
// Has the same capabilities as the graph fake, so that nothing but the requested kind can make a
// lookup prefer it.
IModule *createDrawFake(TkThreading::IModuleThreading *t)
{
    return new FakeFilterModule("fake-draw", 31, KindDraw, t);
}

// The file-capable stand-ins come before the file row: both serve the feeder.
const AcqTest::ModuleReplacement Replacements[] = {
    {"AVFormatAccessModule", &createFeeder},
    {"FileAccessModule", &createFeeder},
    {"SwScaleModule", &createScaleFake},
    {"AVFilterModule", &createGraphFake},
    {"FisheyeCorrectionFilterModule", &createFisheyeFake},
    {"VideoDrawFilterModule", &createDrawFake},
};

// ---------------------------------------------------------------------------
// Controller hooks that record what the handler tells the cell.

class RecordingHooks : public StreamViewControllerHooks
{
public:
    // Without a device the hooks still record errors and contents, which is enough for the error
    // tests.
    explicit RecordingHooks(const QSharedPointer<NamedStreamDevice> &device = {}) : m_device(device) {}
    QSharedPointer<NamedStreamDevice> getNamedStreamDevice() override { return m_device; }
    void errorStateChanged(bool error, int code) override
    {
        // The handler calls the hooks from the thread that reports, while the test reads the lists
        // from its own.
        std::lock_guard<std::mutex> lock(mutex);
        errors.emplace_back(error, code);
    }
    void updateContentInfos(const StreamViewContentInfos &infos) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        contents.push_back(infos);
    }

    // Public because a test has to hold it while it reads errors or contents.
    std::mutex mutex;
    // The error flag and the code, in order of arrival.
    std::vector<std::pair<bool, int>> errors;
    std::vector<StreamViewContentInfos> contents;

private:
    QSharedPointer<NamedStreamDevice> m_device;
};

using Arrival = AcqTest::TakenFrame;
using Collector = AcqTest::FrameTaker;

// The scheme is what matters: it selects the feeder and makes the handler treat the source as a
// file. The path is not opened.
TkCore::Url fileUrl()
{
    TkCore::Url url;
    url.setScheme("file");
    url.setPath("/recordings/export.avi");
    return url;
}

// Runs one access of the handler in a stream-acquisition thread, as the acquisition does.
void runAccess(const QSharedPointer<StreamViewStreamHandler> &handler, const TkCore::Url &url,
               const AcquisitionStreamOptions &options)
{
    // Returns after the thread has ended, so callers can read what it wrote. A timeout fails the
    // test but leaves just this helper, because a fatal assertion returns from the function it
    // stands in.
    AcquisitionStreamThread thread(StreamIdentifier(3, 1), handler, url, options);
    thread.start();
    ASSERT_TRUE(thread.wait(30000));
}

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// 50 JPEG frames of a 2 s, 25 fps clip, made by ffmpeg once.
const std::vector<QByteArray> &clipFrames()
{
    // Kept for the whole process, so the clip is encoded once and later calls return the frames
    // from memory.
    static std::vector<QByteArray> frames;
    static bool made = false;
    if (!made) {
        // Set before the attempt, so a failed ffmpeg run is not repeated by every later test; they
        // get an empty or short list and must check it.
        made = true;
        TvTest::TempDir dir;
        // 2 s at 25 pictures per second give 50 files, f001.jpg to f050.jpg.
        const std::string command = "ffmpeg -nostdin -v error -f lavfi -i testsrc=size=160x120:rate=25 -t 2 "
                                    "-c:v mjpeg -q:v 8 '" +
                                    dir.path() + "/f%03d.jpg'";
        if (TvTest::runCommand(command) == 0) {
            for (int i = 1; i <= 50; ++i) {
                // Pads the number to three digits as the ffmpeg pattern does: 7 becomes f007.jpg.
                QFile file(QString::fromStdString(dir.path()) + QStringLiteral("/f%1.jpg").arg(i, 3, 10, QChar('0')));
                // Stops at the first gap, so the list holds an unbroken run from the first picture
                // on and its size tells whether the clip is complete.
                if (!file.open(QIODevice::ReadOnly))
                    break;
                frames.push_back(file.readAll());
            }
        }
    }
    return frames;
}

// Gives a fresh copy of the clip with media times, so a test can cut, reverse or relabel it
// without touching the shared frames.
std::vector<FeedFrame> clipFeed()
{
    std::vector<FeedFrame> frames;
    const TkCore::Timeval base(1700000000, 0);
    int i = 0;
    for (const QByteArray &jpeg : clipFrames()) {
        FeedFrame f;
        f.data = jpeg;
        f.type = DataType::video(DataType::VideoJPEG);
        // 40000 microseconds a picture is 25 per second; picture 49, the last, lies 1.96 s after
        // the base.
        f.time = base + TkCore::Timeval(0, i * 40000);
        frames.push_back(f);
        ++i;
    }
    return frames;
}

// Gives each test a new handler, its own secrets file and known format texts, and puts the
// process-wide settings back afterwards. The module replacements last for the whole suite.
class StreamViewHandlerTest : public ::testing::Test
{
public:
    static void SetUpTestSuite()
    {
        // The real modules are registered first because the replacements address rows of that
        // table by name. A failure here is only noted, and the test that needs a real HTTP access
        // asserts on it.
        s_realModules = AcqTest::registerRealModules(&s_whyNotReal);
        ASSERT_TRUE(AcqTest::replaceModules(Replacements));
    }

    // The module table is shared by the process, so later suites would otherwise meet the fakes.
    static void TearDownTestSuite() { AcqTest::restoreModules(Replacements); }

protected:
    void SetUp() override
    {
        // File name and providers are process-wide, so the previous ones are remembered for
        // TearDown before anything is changed.
        m_previousSecrets = SecretSettings::fileName();
        m_previousVideo = StreamViewFormats::videoProvider();
        m_previousAudio = StreamViewFormats::audioProvider();
        // Points the secrets at a file of this test's temporary directory, so setting or removing
        // the export key leaves the usual settings file alone.
        SecretSettings::setFileName(QString::fromStdString(m_secrets.file("secrets.ini")));
        setFormatTexts("video/MJPEG;video/H264;", "");
        setFeed(Feed());
        // The handler gets the address of the mutex, so the mutex must outlive it.
        handler = QSharedPointer<StreamViewStreamHandler>::create(&cellMutex);
        handler->setStreamIdentifier(StreamIdentifier(3, 1));
    }

    void TearDown() override
    {
        // Drops the fixture's handler while the test's providers and secrets are still in force,
        // and restores those afterwards.
        handler.reset();
        // A feed can hold a callback with references to locals of the finished test, so it must
        // not stay behind.
        setFeed(Feed());
        SecretSettings::setFileName(m_previousSecrets);
        StreamViewFormats::setProviders(m_previousVideo, m_previousAudio);
    }

    static void setFormatTexts(const char *video, const char *audio)
    {
        // The providers keep the bare pointers, so the texts have to live until the next
        // setProviders call; string literals do.
        StreamViewFormats::setProviders([video] { return TkCore::String(video); },
                                        [audio] { return TkCore::String(audio); });
    }

    // Result of registerRealModules; when false, s_whyNotReal holds the reason to print.
    static bool s_realModules;
    static std::string s_whyNotReal;
    // Declared before the handler, so it is destroyed after it.
    QMutex cellMutex;
    QSharedPointer<StreamViewStreamHandler> handler;

private:
    TvTest::TempDir m_secrets;
    QString m_previousSecrets;
    StreamViewFormats::TextProvider m_previousVideo;
    StreamViewFormats::TextProvider m_previousAudio;
};

bool StreamViewHandlerTest::s_realModules = false;
std::string StreamViewHandlerTest::s_whyNotReal;

// ---------------------------------------------------------------------------
// Request headers

const char ExpectedTransformations[] = ";crop_left;crop_right;fisheye_side_to_pano;fisheye_to_quadview;"
                                       "fisheye_to_persp1;fisheye_to_persp2;fisheye_to_persp3;fisheye_to_persp4;";

TEST_F(StreamViewHandlerTest, RequestRecordCarriesTheFourHeaders)
{
    struct Case {
        const char *videoText;
        const char *audioText;
    };
    // Both texts empty in turn and then both filled: an empty text still has to give a header.
    const Case cases[] = {
        {"video/MJPEG;video/H264;", ""},
        {"", "audio/PCMU;audio/PCMA;"},
        {"video/MJPEG;video/MxPEG;video/H264;video/VP8;video/VP9;", "audio/PCMA;"},
    };
    for (const Case &c : cases) {
        // The handler was made in SetUp, before this change, so the check below holds only if the
        // providers are asked when the access context is created.
        setFormatTexts(c.videoText, c.audioText);
        AcquisitionStreamOptions options;
        std::unique_ptr<IAccessModuleContext> context(handler->createAccessContext(fileUrl(), options));
        ASSERT_TRUE(context);
        const TkCore::HttpRequest *request = handler->currentRequest();
        ASSERT_NE(request, nullptr);
        // Compares addresses, not contents: the context points at the handler's own record, which
        // is why that record has to live as long as the access.
        EXPECT_EQ(context->request(), request);
        EXPECT_EQ(context->userData(), request);
        EXPECT_EQ(request->method(), TkCore::HttpRequest::MethodGet);
        // The exact count also catches a header that was added without being checked here.
        EXPECT_EQ(request->headers().count(), 4);
        EXPECT_STREQ(request->headers().value("X-SupportedVideoFormat").c_str(), c.videoText);
        EXPECT_STREQ(request->headers().value("X-SupportedAudioFormat").c_str(), c.audioText);
        EXPECT_STREQ(request->headers().value("X-SupportedVideoTransformation").c_str(), ExpectedTransformations);
        EXPECT_STREQ(request->headers().value("X-KeyFrameToFrameDecoding").c_str(), "true");
    }
}

TEST_F(StreamViewHandlerTest, AccessOptionsReachTheContext)
{
    // Each option gets a value that is easy to tell from a default, so an option that is lost or
    // swapped shows up.
    AcquisitionStreamOptions options;
    options.accessOptions = 0x5;
    options.startTime = TkCore::Timeval(1700000123, 500);
    options.frameCount = 17;
    options.backward = true;
    std::unique_ptr<IAccessModuleContext> context(handler->createAccessContext(fileUrl(), options));
    ASSERT_TRUE(context);
    EXPECT_EQ(context->accessOptions(), 0x5);
    EXPECT_EQ(context->startTime(), TkCore::Timeval(1700000123, 500));
    EXPECT_EQ(context->frameCount(), 17);
    EXPECT_TRUE(context->isBackward());
    EXPECT_TRUE(handler->isFileSource());
}

TEST_F(StreamViewHandlerTest, NoAccessModuleLeavesNoRecordButUpdatesTheFileFlag)
{
    TkCore::Url url;
    // A scheme that no module of this setup supports.
    url.setScheme("gopher");
    url.setHost("127.0.0.1");
    AcquisitionStreamOptions options;
    // The request record must not be left behind when no context comes back, because no access
    // would follow to release it.
    EXPECT_EQ(handler->createAccessContext(url, options), nullptr);
    EXPECT_EQ(handler->currentRequest(), nullptr);
    EXPECT_EQ(handler->heldRequestCount(), 0);
    EXPECT_FALSE(handler->isFileSource());
}

// A one-shot HTTP peer on 127.0.0.1 that keeps the request head it receives.
class HeaderRecordingPeer
{
public:
    // Sets up the socket and starts the server thread. On any failure it returns early, leaving
    // the port at 0 and no thread to join, so users must check port() first.
    HeaderRecordingPeer()
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free one, which getsockname reads back below; parallel
        // test runs thus do not collide.
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
            ::listen(m_listen, 1) != 0 || ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        // Started once the socket listens, so a client that connects before accept is reached
        // simply waits in the backlog.
        m_thread = std::thread([this]() { serve(); });
    }
    ~HeaderRecordingPeer()
    {
        // The thread uses the listening socket, so it is joined before that is closed; an unjoined
        // thread would also terminate the process.
        if (m_thread.joinable())
            m_thread.join();
        if (m_listen >= 0)
            ::close(m_listen);
    }
    int port() const { return m_port; }
    std::string head()
    {
        // Waits until the one exchange is over. The join is what makes reading m_head without a
        // lock correct, and a second call finds nothing to join and returns the same text.
        if (m_thread.joinable())
            m_thread.join();
        return m_head;
    }

private:
    void serve()
    {
        pollfd p{m_listen, POLLIN, 0};
        // The limit of 20 s keeps a join from hanging when no client ever connects; the head then
        // stays empty.
        if (::poll(&p, 1, 20000) != 1)
            return;
        const int client = ::accept(m_listen, nullptr, nullptr);
        if (client < 0)
            return;
        std::string received;
        char buffer[4096];
        // Reads until the blank line that ends a request head. The whole text is searched each
        // time because that marker can be split between two reads; the size limit ends an endless
        // head.
        while (received.find("\r\n\r\n") == std::string::npos && received.size() < 65536) {
            pollfd c{client, POLLIN, 0};
            if (::poll(&c, 1, 10000) != 1)
                break;
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            received.append(buffer, size_t(n));
        }
        // Also kept when the client stopped early, so a failed check can print what did arrive.
        m_head = received;
        // An empty 404 is enough to end the client's access. The length sent leaves out the
        // literal's closing zero, and MSG_NOSIGNAL keeps a vanished client from raising SIGPIPE.
        const char reply[] = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        ::send(client, reply, sizeof reply - 1, MSG_NOSIGNAL);
        ::close(client);
    }

    int m_listen = -1;
    // Stays 0 when the set-up failed.
    int m_port = 0;
    std::thread m_thread;
    std::string m_head;
};

// Splits a request head into names and values. Names keep their case, and of a repeated header the
// last value stays.
std::map<std::string, std::string> headerLines(const std::string &head)
{
    std::map<std::string, std::string> headers;
    // Begins at the end of the first line, so the request line itself is skipped.
    size_t pos = head.find("\r\n");
    while (pos != std::string::npos) {
        const size_t next = head.find("\r\n", pos + 2);
        // Two line ends in a row mark the end of the headers; a last line without its line end is
        // left out.
        if (next == std::string::npos || next == pos + 2)
            break;
        const std::string line = head.substr(pos + 2, next - pos - 2);
        // The first colon separates the name, so a value with colons of its own stays whole.
        const size_t colon = line.find(':');
        if (colon != std::string::npos) {
            std::string value = line.substr(colon + 1);
            // For an empty value find_first_not_of returns npos, and erasing from 0 to npos clears
            // the string; a header sent as a name and a blank therefore reads as an empty text.
            value.erase(0, value.find_first_not_of(' '));
            headers[line.substr(0, colon)] = value;
        }
        pos = next;
    }
    return headers;
}

TEST_F(StreamViewHandlerTest, HttpServerSeesTheHeadersExactly)
{
    // The request has to go through a real HTTP access module, since the feeder takes file URLs
    // only.
    ASSERT_TRUE(s_realModules) << s_whyNotReal;
    HeaderRecordingPeer peer;
    ASSERT_GT(peer.port(), 0);
    TkCore::Url url;
    url.setScheme("http");
    url.setHost("127.0.0.1");
    url.setPort(peer.port());
    url.setPath("/stream/video.mjpg");
    AcquisitionStreamOptions options;
    // Returns once the peer has answered and the access has ended, so head() below has little left
    // to wait for.
    runAccess(handler, url, options);
    const std::map<std::string, std::string> headers = headerLines(peer.head());
    ASSERT_TRUE(headers.count("X-SupportedVideoFormat")) << peer.head();
    EXPECT_EQ(headers.at("X-SupportedVideoFormat"), "video/MJPEG;video/H264;");
    // Presence and value are checked apart: a header that was dropped because its text is empty
    // would fail here.
    ASSERT_TRUE(headers.count("X-SupportedAudioFormat")) << peer.head();
    EXPECT_EQ(headers.at("X-SupportedAudioFormat"), "");
    ASSERT_TRUE(headers.count("X-SupportedVideoTransformation"));
    EXPECT_EQ(headers.at("X-SupportedVideoTransformation"), ExpectedTransformations);
    ASSERT_TRUE(headers.count("X-KeyFrameToFrameDecoding"));
    EXPECT_EQ(headers.at("X-KeyFrameToFrameDecoding"), "true");
    EXPECT_FALSE(handler->isFileSource());
    // The access is over: its record is gone with it.
    EXPECT_EQ(handler->heldRequestCount(), 0);
}

// ---------------------------------------------------------------------------
// Request record ownership

TEST_F(StreamViewHandlerTest, RequestRecordOutlivesStopAndPrepareUntilTheAccessEnds)
{
    ASSERT_FALSE(clipFrames().empty());
    Feed feed;
    feed.frames = clipFeed();
    // Ten frames leave seven from index 3 on.
    feed.frames.resize(10);
    // Atomic because it is counted in the access thread.
    std::atomic<int> seenHeaders{0};
    // A plain pointer, so the feed stored in the global does not keep the handler alive.
    StreamViewStreamHandler *raw = handler.data();
    feed.beforeFrame = [&, raw](int i, IAccessModuleContext *context) {
        if (i == 3) {
            // Called from within the running access, between frames 2 and 3, which is the moment a
            // release of the record would leave the context with a dangling pointer.
            raw->stop();
            raw->prepare();
        }
        // Read after stop and prepare: the access still uses its record.
        if (i >= 3 && context->request() && context->request()->headers().value("X-KeyFrameToFrameDecoding") == "true")
            ++seenHeaders;
    };
    setFeed(feed);
    AcquisitionStreamOptions options;
    runAccess(handler, fileUrl(), options);
    // Frames 3 to 9 each found the header, which makes 7; a smaller number means that the record
    // was lost on the way.
    EXPECT_EQ(seenHeaders.load(), 7);
    EXPECT_EQ(handler->currentRequest(), nullptr);
    EXPECT_EQ(handler->heldRequestCount(), 0);
}

TEST_F(StreamViewHandlerTest, NextAccessOfTheSameThreadReplacesTheRecord)
{
    AcquisitionStreamOptions options;
    std::unique_ptr<IAccessModuleContext> first(handler->createAccessContext(fileUrl(), options));
    // The context goes, but nothing has reported the end of the access, so it is the next
    // createAccessContext that has to replace the old record.
    first.reset();
    std::unique_ptr<IAccessModuleContext> second(handler->createAccessContext(fileUrl(), options));
    // Would be 2 if the record of the first access were kept beside the new one.
    EXPECT_EQ(handler->heldRequestCount(), 1);
    EXPECT_EQ(second->request(), handler->currentRequest());
    // Prepare detaches the current record, yet it stays held because the second context still
    // points at it.
    handler->prepare();
    EXPECT_EQ(handler->currentRequest(), nullptr);
    EXPECT_EQ(handler->heldRequestCount(), 1);
    second.reset();
    // Called by hand because no acquisition thread runs here. It comes after the context is
    // destroyed, since it releases the record the context refers to.
    handler->onAccessFinished();
    EXPECT_EQ(handler->heldRequestCount(), 0);
}

// ---------------------------------------------------------------------------
// Replay pacing

TEST_F(StreamViewHandlerTest, FileFramesAreReleasedAtTheirTimeStampsAndSpeed)
{
    // The limits below are worked out for the full clip, so a short one must not pass on to them.
    ASSERT_EQ(clipFrames().size(), 50u) << "ffmpeg could not make the clip";
    struct Case {
        int speed;
        bool backward;
        double minSeconds;
        double maxSeconds;
    };
    // First and last picture are 49 times 40 ms apart, 1.96 s at speed 1 and 0.49 s at speed 4.
    // The lower limits lie somewhat below that, the upper ones leave room for thread start and a
    // loaded machine.
    const Case cases[] = {{1, false, 1.5, 3.5}, {4, false, 0.3, 1.2}, {1, true, 1.5, 3.5}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.speed);
        // A new handler for each case, so no pacing state of the previous speed carries over.
        auto paced = QSharedPointer<StreamViewStreamHandler>::create(&cellMutex);
        Collector collector(paced.data());
        Feed feed;
        feed.frames = clipFeed();
        // Backward replay delivers the pictures from the last to the first, with media times going
        // down.
        if (c.backward)
            std::reverse(feed.frames.begin(), feed.frames.end());
        setFeed(feed);
        AcquisitionStreamOptions options;
        options.speed = c.speed;
        options.backward = c.backward;
        const Clock::time_point start = Clock::now();
        runAccess(paced, fileUrl(), options);
        const double elapsed = seconds(Clock::now() - start);
        const std::vector<Arrival> arrivals = collector.frames();
        ASSERT_EQ(arrivals.size(), 50u);
        // The lower limit uses the distance between arrivals, so a slow start cannot pass for
        // pacing; the upper limit uses the whole run.
        const double spread = seconds(arrivals.back().at - arrivals.front().at);
        EXPECT_GE(spread, c.minSeconds);
        EXPECT_LE(elapsed, c.maxSeconds);
        // Frames keep their order and their media times.
        for (size_t i = 0; i < arrivals.size(); ++i)
            EXPECT_EQ(arrivals[i].time, feed.frames[i].time);
    }
}

// Takes frames as the acquisition thread does, except that the frame arriving at index `held` stays queued until
// the next one arrives and both are taken together: a picture whose end came with the next key picture.
class BurstTaker
{
public:
    // held counts arrivals from 0, so with 2 the third frame is the one left in the queue.
    BurstTaker(StreamViewStreamHandler *handler, int held) : m_handler(handler), m_held(held)
    {
        // A connection to a lambda without a context object is direct, so take() runs in the
        // thread that emits the signal.
        m_connection = QObject::connect(handler, &AcquisitionStreamHandler::frameArrived, [this]() { take(); });
    }
    // The lambda uses this object, so the connection has to end before it does.
    ~BurstTaker() { QObject::disconnect(m_connection); }
    std::vector<TkCore::Timeval> shown()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_shown;
    }

private:
    void take()
    {
        // Returns without emptying the queue. With held at 2, arrival 2 stays and arrival 3 finds
        // two frames, which the loop below takes in one go.
        if (m_arrived++ == m_held)
            return;
        while (m_handler->queuedFrameCount() > 0) {
            QSharedPointer<FrameObject> object;
            bool buffered = false;
            int wait = 0;
            // The result says whether the frame is to be shown; a refused one is left out of the
            // list, which is how a dropped picture becomes visible to the test. The proposed wait
            // is ignored.
            const bool deliver = m_handler->takeFrame(object, &buffered, &wait);
            // Locked after the handler's call, so the list's mutex is not held while the handler
            // works.
            std::lock_guard<std::mutex> lock(m_mutex);
            if (deliver && object && object->frame())
                m_shown.push_back(object->frame()->packetTime());
        }
    }

    StreamViewStreamHandler *m_handler;
    int m_held;
    // Counted without a lock, which relies on the frames arriving from a single thread.
    int m_arrived = 0;
    QMetaObject::Connection m_connection;
    std::mutex m_mutex;
    std::vector<TkCore::Timeval> m_shown;
};

// Groups of `group` H.264 pictures 200 ms apart (each key picture after its parameter set), frame times going
// down when backward.
std::vector<FeedFrame> groupFeed(int pictures, int group, bool backward)
{
    // The casts are needed for bytes above 0x7f, because a braced initialiser does not allow
    // narrowing them into a signed char.
    static const char key[] = {0, 0, 0, 1, 0x67, 0x42, 0, 0x1e, 0, 0, 0, 1, 0x65, char(0x88), char(0x84), 0};
    static const char predicted[] = {0, 0, 0, 1, 0x41, char(0x9a), 0x02, 0};
    std::vector<FeedFrame> frames;
    for (int i = 0; i < pictures; ++i) {
        FeedFrame f;
        // With 6 pictures in groups of 3, the key pictures are 0 and 3.
        f.data = i % group == 0 ? QByteArray(key, sizeof key) : QByteArray(predicted, sizeof predicted);
        f.type = DataType::video(DataType::VideoH264);
        // Picture 3 lies 600 ms after the base when forward, giving 600000 microseconds, and 600
        // ms before it when backward, giving the previous second and 400000 microseconds.
        const int64_t ms = 1700000000000 + (backward ? -200 : 200) * i;
        f.time = TkCore::Timeval(ms / 1000, ms % 1000 * 1000);
        frames.push_back(f);
    }
    return frames;
}

TEST_F(StreamViewHandlerTest, ReplayedPictureQueuedWithTheNextKeyPictureIsShownForwardAtEverySpeed)
{
    constexpr int Pictures = 6;
    constexpr int Group = 3;
    for (const bool backward : {false, true}) {
        // The distance of 200 ms between pictures shrinks to about 3 ms at speed 64, so the rule
        // is checked with long waits and with hardly any.
        for (const int speed : {1, 2, 4, 8, 16, 32, 64}) {
            SCOPED_TRACE(testing::Message() << (backward ? "backward x" : "forward x") << speed);
            auto paced = QSharedPointer<StreamViewStreamHandler>::create(&cellMutex);
            // Holds picture 2, the last of the first group, until key picture 3 arrives.
            BurstTaker taker(paced.data(), Group - 1);
            Feed feed;
            feed.frames = groupFeed(Pictures, Group, backward);
            setFeed(feed);
            AcquisitionStreamOptions options;
            options.speed = speed;
            options.backward = backward;
            runAccess(paced, fileUrl(), options);
            // Backwards, frame times go down: the held picture is behind the key picture queued with it and is
            // dropped, as always.
            std::vector<TkCore::Timeval> expected;
            for (int i = 0; i < Pictures; ++i) {
                // Backward, everything but picture 2 is expected, so the list has 5 entries
                // instead of 6.
                if (!backward || i != Group - 1)
                    expected.push_back(feed.frames[size_t(i)].time);
            }
            EXPECT_EQ(taker.shown(), expected);
        }
    }
}

TEST_F(StreamViewHandlerTest, GhostFramesAreNotWaitedFor)
{
    ASSERT_EQ(clipFrames().size(), 50u);
    Collector collector(handler.data());
    Feed feed;
    feed.frames = clipFeed();
    // Starts at 1: the first picture stays an ordinary one, and the 49 after it are ghosts.
    for (size_t i = 1; i < feed.frames.size(); ++i)
        feed.frames[i].ghost = true;
    setFeed(feed);
    const Clock::time_point start = Clock::now();
    runAccess(handler, fileUrl(), AcquisitionStreamOptions());
    EXPECT_LT(seconds(Clock::now() - start), 1.5); // paced: 2 s; margin for a loaded machine
    // Not waiting must not mean dropping: all frames still arrive.
    EXPECT_EQ(collector.frames().size(), 50u);
}

TEST_F(StreamViewHandlerTest, NetworkStreamsAreNotPaced)
{
    // The same media times through a non-file URL: the flag is off, no pacing.
    std::unique_ptr<IAccessModuleContext> unused(
        handler->createAccessContext(TkCore::Url::fromString("http://127.0.0.1:9/x"), AcquisitionStreamOptions()));
    // Creating the context is enough to set the flag; no access is run, and the frames are pushed
    // in by hand below.
    EXPECT_FALSE(handler->isFileSource());
    Collector collector(handler.data());
    // The clip is made before the clock starts: ffmpeg's time is not the handler's.
    const std::vector<FeedFrame> feed = clipFeed();
    const Clock::time_point start = Clock::now();
    int i = 0;
    for (const FeedFrame &f : feed) {
        auto *buffer = new FrameBuffer(DataType::video(DataType::VideoJPEG), f.data.size());
        buffer->append(f.data.constData(), size_t(f.data.size()));
        buffer->setTimestamp(f.time);
        auto *meta = new FrameMeta();
        meta->setTimestamp(f.time);
        // Pushed straight from the test thread, so a handler that paced would hold up this very
        // loop and the clock would show it.
        handler->onPacketized(buffer, meta);
        ++i;
    }
    // Paced, these 2 s of media would take 2 s; the margin is for a loaded machine.
    EXPECT_LT(seconds(Clock::now() - start), 1.5);
    EXPECT_EQ(collector.frames().size(), size_t(i));
}

// ---------------------------------------------------------------------------
// Decryption and content information

IAccessContentInfos encryptedInfos(int method, int keyMode)
{
    // Describes the same two seconds as the clip. Method 0 with key mode 0 stands for clear
    // content in these tests.
    IAccessContentInfos infos;
    infos.startTime = TkCore::Timeval(1700000000, 0);
    infos.endTime = TkCore::Timeval(1700000002, 0);
    infos.duration = TkCore::Timeval(2, 0);
    infos.source = TkCore::String("file:///recordings/export.avi", TkCore::String::EncodingUtf8);
    infos.textEncoding = TkCore::String::EncodingLatin1;
    infos.title = TkCore::String("Export 12", TkCore::String::EncodingLatin1);
    // The literal is split because a hexadecimal escape takes as many digits as follow: in one
    // piece, the e after \xe9 would become part of the escape.
    infos.location = TkCore::String("Entr\xe9"
                                    "e nord",
                                    TkCore::String::EncodingLatin1);
    infos.signature = TkCore::String("0a1b2c", TkCore::String::EncodingLatin1);
    infos.viewpointMode = 1;
    infos.viewpointLocation = 2;
    infos.encryptionMethod = method;
    infos.encryptionKeyMode = keyMode;
    return infos;
}

// The clip's frames encrypted as an export writer does, with the given key.
std::vector<FeedFrame> encryptedFeed(const EncryptionParams &params)
{
    std::vector<FeedFrame> frames = clipFeed();
    // Five pictures are enough for the check and keep the paced replay short.
    frames.resize(5);
    for (FeedFrame &f : frames) {
        FrameBuffer clear(FrameBuffer::wrap, f.type, f.data.size(), f.data.constData());
        FrameBuffer *cipher = nullptr;
        EXPECT_TRUE(MediaEncryption::encryptBuffer(&clear, params, &cipher));
        // The failure has already been recorded above; the entry simply keeps its clear data.
        if (!cipher)
            continue;
        // The buffer type changes with the encryption, and the feed has to announce the new one
        // for the handler to recognise the packet.
        f.type = cipher->dataType();
        // Copies the bytes, so the cipher buffer can be deleted right after.
        f.data = QByteArray(reinterpret_cast<const char *>(cipher->data()), cipher->size());
        delete cipher;
    }
    return frames;
}

TEST_F(StreamViewHandlerTest, EncryptedExportPacketsArriveDecrypted)
{
    ASSERT_FALSE(clipFrames().empty());
    struct Case {
        int keyMode;
        bool keySet;
    };
    // Key mode 2 derives its key from the built-in text and the salt; mode 1 uses the configured key.
    const Case cases[] = {{2, false}, {2, true}, {1, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keyMode);
        // The key stays in the secrets file between turns, so each case starts by removing it.
        ASSERT_TRUE(SecretSettings::remove(SecretSettings::ExportKeyName));
        if (c.keySet) {
            // The same number as the writer's fixed key, without which mode 1 could not decrypt.
            ASSERT_TRUE(SecretSettings::setKey(SecretSettings::ExportKeyName, 0x0123456789ABCDEFull));
        }
        auto decrypting = QSharedPointer<StreamViewStreamHandler>::create(&cellMutex);
        decrypting->setEncryptionSalt(QStringLiteral("operator-salt"));
        Collector collector(decrypting.data());

        // All three sources of a key are filled in whatever the mode, so the mode alone decides
        // which are used. With mode 2 and a configured key present, the derived key must still
        // win.
        EncryptionParams writer(EncryptionParams::Encrypted, c.keyMode);
        writer.fixedKey = 0x0123456789ABCDEFull;
        writer.password = SecretSettings::exportSalt();
        writer.salt = QStringLiteral("operator-salt");
        Feed feed;
        // The feeder sends the infos ahead of the first frame, so the handler has its parameters
        // by the time encrypted data arrives.
        feed.withInfos = true;
        feed.infos = encryptedInfos(EncryptionParams::Encrypted, c.keyMode);
        feed.frames = encryptedFeed(writer);
        // Makes sure that the feed really is encrypted; clear frames would pass the comparison
        // below without any decryption.
        ASSERT_EQ(feed.frames[0].type.code(), DataType::VideoCustom);
        setFeed(feed);
        runAccess(decrypting, fileUrl(), AcquisitionStreamOptions());

        const std::vector<Arrival> arrivals = collector.frames();
        ASSERT_EQ(arrivals.size(), 5u);
        for (size_t i = 0; i < arrivals.size(); ++i) {
            EXPECT_EQ(arrivals[i].type.code(), DataType::VideoJPEG);
            EXPECT_EQ(arrivals[i].data, clipFrames()[i]);
        }
        std::unique_ptr<EncryptionParams> held = decrypting->decryptionParams();
        ASSERT_TRUE(held);
        // Handler and writer must arrive at the same key, each from its own copy of salt and mode.
        EXPECT_EQ(held->key(), writer.key());
    }
}

TEST_F(StreamViewHandlerTest, FixedKeyContentWithoutAConfiguredKeyIsRefusedWithAClearLog)
{
    ASSERT_TRUE(SecretSettings::remove(SecretSettings::ExportKeyName));
    AcqTest::QtLogCapture log;
    // Key mode 1 depends on the configured key, which was just removed.
    IAccessContentInfos infos = encryptedInfos(EncryptionParams::Encrypted, 1);
    // The information itself is still accepted. What is missing afterwards is the parameters, and
    // the log has to name the setting to fill in.
    EXPECT_TRUE(handler->onContentInfos(nullptr, &infos));
    EXPECT_FALSE(handler->decryptionParams());
    EXPECT_TRUE(log.contains("no export key is set"));
    EXPECT_TRUE(log.contains("secrets/exportKey"));
}

TEST_F(StreamViewHandlerTest, ClearContentAfterAnEncryptedOneDropsTheParameters)
{
    IAccessContentInfos encrypted = encryptedInfos(EncryptionParams::Encrypted, 2);
    ASSERT_TRUE(handler->onContentInfos(nullptr, &encrypted));
    // Checked first, since the later absence would prove nothing if no parameters had been there.
    ASSERT_TRUE(handler->decryptionParams());

    ASSERT_FALSE(clipFrames().empty());
    Collector collector(handler.data());
    Feed feed;
    feed.withInfos = true;
    // The second content is announced as clear, and this must clear the parameters before its
    // frames come; otherwise they would be put through a decryption.
    feed.infos = encryptedInfos(0, 0);
    feed.frames = clipFeed();
    feed.frames.resize(3);
    setFeed(feed);
    runAccess(handler, fileUrl(), AcquisitionStreamOptions());
    EXPECT_FALSE(handler->decryptionParams());
    const std::vector<Arrival> arrivals = collector.frames();
    ASSERT_EQ(arrivals.size(), 3u);
    for (size_t i = 0; i < arrivals.size(); ++i)
        EXPECT_EQ(arrivals[i].data, clipFrames()[i]);
}

TEST_F(StreamViewHandlerTest, ContentInformationGoesToTheModelInTheGuiThread)
{
    // Loaded in a worker thread that has finished, as the database loader leaves streams.
    QSharedPointer<NamedStreamDevice> device;
    // A QObject belongs to the thread that created it, and calls queued for a finished thread are
    // not run; the handler therefore cannot rely on the device's own thread to deliver the update.
    std::unique_ptr<QThread> loader(QThread::create([&] {
        device = NamedStreamDevice::create(NamedDevice::create());
        device->setDeviceContext(QSharedPointer<TkDevice::DeviceContext>::create());
    }));
    loader->start();
    loader->wait();
    ASSERT_TRUE(device);
    std::vector<QThread *> setterThreads;
    QObject::connect(device.data(), &AbstractModel::dataChanged, QCoreApplication::instance(),
                     [&]() { setterThreads.push_back(QThread::currentThread()); });
    auto hooks = QSharedPointer<RecordingHooks>::create(device);
    handler->setController(hooks);

    IAccessContentInfos infos = encryptedInfos(0, 0);
    std::thread stream([&]() { EXPECT_TRUE(handler->onContentInfos(nullptr, &infos)); });
    // After the join the handler's call is complete, so an empty name now means that the update is
    // waiting in the event queue.
    stream.join();
    // Posted, not done in the stream thread.
    EXPECT_TRUE(device->getName().isEmpty());
    EXPECT_TRUE(setterThreads.empty());
    // Runs the posted update in this thread, which is the GUI thread of the test program.
    QCoreApplication::processEvents();
    // The Latin-1 byte 0xe9 arrives as U+00E9, so the text was decoded by its own encoding.
    EXPECT_EQ(device->getName(), QStringLiteral("Entr\u00e9e nord"));
    EXPECT_EQ(device->getImageMode(), 1);
    EXPECT_EQ(device->getImageLocation(), 2);
    // One change each for the name, the image mode and the location.
    ASSERT_EQ(setterThreads.size(), 3u);
    for (QThread *t : setterThreads)
        EXPECT_EQ(t, QCoreApplication::instance()->thread());
    device->getNamedDevice()->clearStreams();

    std::lock_guard<std::mutex> lock(hooks->mutex);
    // The hooks get the information once per content, independent of the model update.
    ASSERT_EQ(hooks->contents.size(), 1u);
    const StreamViewContentInfos &c = hooks->contents[0];
    EXPECT_EQ(c.beginTime, infos.startTime);
    EXPECT_EQ(c.endTime, infos.endTime);
    // The duration travels in thirdTime, and the source in furtherText below.
    EXPECT_EQ(c.thirdTime, infos.duration);
    EXPECT_EQ(c.furtherText, QStringLiteral("file:///recordings/export.avi"));
    EXPECT_EQ(c.location, QStringLiteral("Entr\u00e9e nord"));
    EXPECT_EQ(c.title, QStringLiteral("Export 12"));
    EXPECT_EQ(c.signature, QStringLiteral("0a1b2c"));
    EXPECT_EQ(c.imageMode, 1);
}

// Fault: a file without a location label (any but an export) emptied the
// stream's name once it played, and a later Save of its row stored none.
TEST_F(StreamViewHandlerTest, OnlyALocationLabelRenamesTheStream)
{
    const struct {
        const char *name;
        TkCore::String location;
        QString expected;
    } cases[] = {
        {"a label",
         TkCore::String("Entr\xe9"
                        "e nord",
                        TkCore::String::EncodingLatin1),
         QStringLiteral("Entr\u00e9e nord")},
        {"no label", TkCore::String(), QStringLiteral("Hall camera")},
        {"an empty label", TkCore::String("", TkCore::String::EncodingLatin1), QStringLiteral("Hall camera")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QSharedPointer<NamedStreamDevice> device = NamedStreamDevice::create(NamedDevice::create());
        device->setName(QStringLiteral("Hall camera"));
        // Set to 0 beforehand so that the 1 from the content is a visible change.
        device->setImageMode(0);
        const auto hooks = QSharedPointer<RecordingHooks>::create(device);
        handler->setController(hooks);
        IAccessContentInfos infos = encryptedInfos(0, 0);
        // A missing label and a present but empty one are tried separately, and both must leave
        // the old name.
        infos.location = c.location;
        std::thread stream([&]() { EXPECT_TRUE(handler->onContentInfos(nullptr, &infos)); });
        stream.join();
        QCoreApplication::processEvents();
        // The rest of the content's information still reaches the stream.
        EXPECT_EQ(device->getImageMode(), 1);
        EXPECT_EQ(device->getImageLocation(), 2);
        EXPECT_EQ(device->getName(), c.expected);
        device->getNamedDevice()->clearStreams();
    }
}

// Fault: a file without the exports' viewpoint properties (any but an export)
// reset the stream's image mode and mount location to none once it played,
// and a later Save of its row stored that. Each value the file holds still
// sets the stream's.
TEST_F(StreamViewHandlerTest, OnlyAViewpointTheFileCarriesSetsTheStreamsImageModeAndLocation)
{
    const struct {
        const char *name;
        int mode; // the file's, -1 when it has none
        int location;
        int expectedMode;
        int expectedLocation;
    } cases[] = {
        {"no viewpoint", -1, -1, 1, 2},
        {"both", 0, 1, 0, 1},
        {"a mode alone", 0, -1, 0, 2},
        {"a location alone", -1, 0, 1, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A fisheye on the ceiling.
        const QSharedPointer<NamedStreamDevice> device = NamedStreamDevice::create(NamedDevice::create());
        // Both values differ from those that the cases bring along, so an overwritten value cannot
        // be mistaken for a kept one.
        device->setImageMode(1);
        device->setImageLocation(2);
        const auto hooks = QSharedPointer<RecordingHooks>::create(device);
        handler->setController(hooks);
        IAccessContentInfos infos = encryptedInfos(0, 0);
        // The absent value is -1, while 0 is a value like any other: with mode 0 and location -1
        // the stream's 1 and 2 become 0 and 2.
        infos.viewpointMode = c.mode;
        infos.viewpointLocation = c.location;
        std::thread stream([&]() { EXPECT_TRUE(handler->onContentInfos(nullptr, &infos)); });
        stream.join();
        // The update is posted by the handler, so the device shows its old values until the events
        // have run.
        QCoreApplication::processEvents();
        EXPECT_EQ(device->getImageMode(), c.expectedMode);
        EXPECT_EQ(device->getImageLocation(), c.expectedLocation);
        device->getNamedDevice()->clearStreams();
    }
}

// ---------------------------------------------------------------------------
// Frame labelling and errors

TEST_F(StreamViewHandlerTest, VideoFramesTakeTheConfiguredCrop)
{
    ASSERT_FALSE(clipFrames().empty());
    struct Case {
        const char *crop;
        const char *expected;
    };
    // A crop configured on the device replaces the label that the frame brings; an empty crop lets
    // the frame's own label through.
    const Case cases[] = {{"crop_left", "crop_left"}, {"", "fisheye_to_quadview"}};
    for (const Case &c : cases) {
        auto context = QSharedPointer<TkDevice::DeviceContext>::create();
        context->setVideoCrop(TkCore::String(c.crop));
        auto device = NamedStreamDevice::create(NamedDevice::create());
        device->setDeviceContext(context);
        // The handler reaches the device, and through it the crop, by way of these hooks.
        auto hooks = QSharedPointer<RecordingHooks>::create(device);
        auto labelled = QSharedPointer<StreamViewStreamHandler>::create(&cellMutex);
        labelled->setController(hooks);
        Collector collector(labelled.data());
        Feed feed;
        feed.frames = clipFeed();
        feed.frames.resize(2);
        for (FeedFrame &f : feed.frames)
            f.transformation = "fisheye_to_quadview";
        setFeed(feed);
        runAccess(labelled, fileUrl(), AcquisitionStreamOptions());
        const std::vector<Arrival> arrivals = collector.frames();
        ASSERT_EQ(arrivals.size(), 2u);
        for (const Arrival &a : arrivals)
            EXPECT_STREQ(a.transformation.c_str(), c.expected);
    }
}

TEST_F(StreamViewHandlerTest, ErrorsGoToTheController)
{
    auto hooks = QSharedPointer<RecordingHooks>::create();
    handler->setController(hooks);
    handler->onError(ModuleError(42, TkCore::String("libcurl"), TkCore::String("7"), TkCore::String("refused")));
    // Detaches the controller, so the second error finds no one to tell and must be dropped
    // without harm.
    handler->setController({});
    handler->onError(ModuleError(43, TkCore::String("libcurl"), TkCore::String("7"), TkCore::String("refused")));
    std::lock_guard<std::mutex> lock(hooks->mutex);
    // One entry with code 42 shows that 43 did not reach the old controller, which this test still
    // keeps alive.
    ASSERT_EQ(hooks->errors.size(), 1u);
    EXPECT_TRUE(hooks->errors[0].first);
    EXPECT_EQ(hooks->errors[0].second, 42);
}

TEST_F(StreamViewHandlerTest, ControllerGoneWhileTheStreamThreadReportsIsSafe)
{
    std::atomic<bool> done{false};
    std::atomic<int> reports{0};
    // Reports without a pause, so that a report is likely to be under way when a controller is set
    // or goes away.
    std::thread stream([&]() {
        while (!done) {
            handler->onError(ModuleError(5, TkCore::String("x"), TkCore::String("1"), TkCore::String("e")));
            ++reports;
        }
    });
    int received = 0;
    for (int i = 0; i < 50; ++i) {
        auto hooks = QSharedPointer<RecordingHooks>::create();
        handler->setController(hooks);
        // Let the stream thread report through this controller at least once.
        const int before = reports.load();
        // One more report is not enough, since it could have begun before the new controller was
        // set. If before is 10, the report then under way makes 11, and the one that makes 12
        // began afterwards.
        AcqTest::waitUntil([&]() { return reports.load() > before + 1; }, 5000);
        {
            // The stream thread can still be adding errors to this controller while they are
            // counted.
            std::lock_guard<std::mutex> lock(hooks->mutex);
            received += static_cast<int>(hooks->errors.size());
        }
        // The controller goes away without detaching first: the weak handle protects the stream thread.
        hooks.reset();
    }
    // Set before the join, because the loop ends on nothing else.
    done = true;
    stream.join();
    // Shows that reports really reached controllers, without which the loop would have tested
    // nothing.
    EXPECT_GT(received, 0);
    EXPECT_GT(reports.load(), 0);
    // The handler does not keep the last controller alive; with the test's reference gone, the
    // lookup comes back empty.
    EXPECT_FALSE(handler->controller());
}

// ---------------------------------------------------------------------------
// Filter contexts

TkImage::PixmapFormat format(int value)
{
    // The numbers are arbitrary markers, as the fakes accept every format.
    return TkImage::PixmapFormat(value);
}

IVideoFilterParams cropAndText()
{
    // The argument is the need of a plain conversion; the view rectangle and the text add to it,
    // and the lookup then asks for 15.
    IVideoFilterParams params(3);
    params.viewRect = TkCore::Rect(10, 10, 100, 80);
    IVideoFilterParamsText text;
    text.setText(TkCore::String("ABC123"));
    params.addText(text);
    return params;
}

TEST_F(StreamViewHandlerTest, FilterLookupsAskForTheNeededCapabilities)
{
    struct Case {
        const char *name;
        IVideoFilterParams params;
        int32_t kind;
        const char *capsLine;
        const char *module;
    };
    IVideoFilterParams fisheyeCrop(3);
    fisheyeCrop.setFisheyeMode(4);
    fisheyeCrop.viewRect = TkCore::Rect(0, 0, 10, 10);
    IVideoFilterParams boxes(3);
    boxes.addBox(IVideoFilterParamsBox(TkCore::Rect(1, 1, 5, 5), false, TkCore::String("yellow@0xC8")));
    // A need of 15 is more than the 3 of the scaler, so the graph fake is next, unless the draw
    // kind is asked for. Boxes need 19, which is within 31, and the fisheye need of 68 is met by
    // its fake alone.
    const Case cases[] = {
        {"plain", IVideoFilterParams(3), 0, "caps=3,", "fake-scale"},
        {"crop and texts", cropAndText(), 0, "caps=15,", "fake-graph"},
        {"crop and texts, draw kind", cropAndText(), KindDraw, "caps=15,", "fake-draw"},
        {"fisheye and crop", fisheyeCrop, 0, "caps=68,", "fake-fisheye"},
        {"boxes", boxes, 0, "caps=19,", "fake-graph"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A handler that already held a fitting context would return it without a lookup, and the
        // log line would be missing.
        auto fresh = QSharedPointer<StreamViewStreamHandler>::create(&cellMutex);
        TvTest::LogCapture log;
        QSharedPointer<IVideoFilterModuleContext> context =
            fresh->renderFilter(StreamViewFilterRequest(c.kind, c.params), format(1), format(2));
        ASSERT_TRUE(context);
        EXPECT_STREQ(context->module()->name(), c.module);
        EXPECT_TRUE(log.contains(c.capsLine));
    }
}

TEST_F(StreamViewHandlerTest, FilterContextIsKeptWhileItsModuleFits)
{
    // Needs 3, which both the scaler and the richer graph fake cover.
    const StreamViewFilterRequest plain(0, IVideoFilterParams(3));
    QSharedPointer<IVideoFilterModuleContext> first = handler->renderFilter(plain, format(1), format(2));
    ASSERT_TRUE(first);
    // Other formats, same needs and kind: the same context.
    EXPECT_EQ(handler->renderFilter(plain, format(6), format(3)), first);
    // A crop the scaler cannot do: a context of another module.
    const StreamViewFilterRequest crop(0, cropAndText());
    // The kept scaler offers 3 and the crop with text needs 15, so the context has to be replaced.
    QSharedPointer<IVideoFilterModuleContext> second = handler->renderFilter(crop, format(1), format(2));
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_STREQ(second->module()->name(), "fake-graph");
    // Plain again: the richer module still fits.
    EXPECT_EQ(handler->renderFilter(plain, format(1), format(2)), second);
    // Another preferred kind: replaced.
    QSharedPointer<IVideoFilterModuleContext> third =
        handler->renderFilter(StreamViewFilterRequest(KindDraw, cropAndText()), format(1), format(2));
    ASSERT_TRUE(third);
    // The graph fake would still cover the need; the change comes from the kind alone.
    EXPECT_STREQ(third->module()->name(), "fake-draw");
    // The two contexts are independent.
    QSharedPointer<IVideoFilterModuleContext> pre = handler->transformationFilter(plain, format(1), format(1));
    ASSERT_TRUE(pre);
    // Pre-transformation and rendering each keep a context of their own, so asking for one does
    // not replace the other.
    EXPECT_NE(pre, third);
}

TEST_F(StreamViewHandlerTest, FilterOfAKindNoModuleHasIsLookedUpOnce)
{
    // No module is of kind 5: the registry serves kind 0, and that context is kept.
    const StreamViewFilterRequest wish(5, IVideoFilterParams(3));
    using Getter = QSharedPointer<IVideoFilterModuleContext> (StreamViewStreamHandler::*)(
        const StreamViewFilterRequest &, const TkImage::PixmapFormat &, const TkImage::PixmapFormat &);
    const struct {
        const char *name;
        Getter getter;
    } cases[] = {{"render", &StreamViewStreamHandler::renderFilter},
                 {"transformation", &StreamViewStreamHandler::transformationFilter}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto fresh = QSharedPointer<StreamViewStreamHandler>::create(&cellMutex);
        TvTest::LogCapture log;
        QSharedPointer<IVideoFilterModuleContext> first = (fresh.data()->*c.getter)(wish, format(1), format(2));
        ASSERT_TRUE(first);
        // The context's kind differs from the wished 5 from now on, so comparing these two on the
        // next call would discard it and look it up again.
        EXPECT_EQ(first->module()->kind(), 0);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ((fresh.data()->*c.getter)(wish, format(1), format(2)), first);
        // Four calls, one lookup. A lookup for each picture drawn would be the cost of forgetting
        // that the wish cannot be met.
        EXPECT_EQ(log.count("[Modules] Looking for video filter module"), 1);
    }
}

TEST_F(StreamViewHandlerTest, NoFittingModuleGivesAnEmptyContextAndAWarning)
{
    // Fisheye and text together exceed each fake: the only one with 64 offers just 4 besides, and
    // the others stop at 31.
    IVideoFilterParams fisheyeTexts(3);
    fisheyeTexts.setFisheyeMode(2);
    IVideoFilterParamsText text;
    text.setText(TkCore::String("x"));
    fisheyeTexts.addText(text);
    AcqTest::QtLogCapture log;
    EXPECT_FALSE(handler->renderFilter(StreamViewFilterRequest(0, fisheyeTexts), format(1), format(2)));
    EXPECT_TRUE(
        log.contains("[Modules] No filter module found with requested features to convert specified image format"));
}

TEST_F(StreamViewHandlerTest, StopAndResetReleaseOnlyTheRenderContext)
{
    const StreamViewFilterRequest plain(0, IVideoFilterParams(3));
    // The second turn starts with the render context that the end of the first one created and
    // with the transformation context that survived it.
    for (const bool useStop : {true, false}) {
        SCOPED_TRACE(useStop ? "stop" : "reset");
        QSharedPointer<IVideoFilterModuleContext> render = handler->renderFilter(plain, format(1), format(2));
        QSharedPointer<IVideoFilterModuleContext> pre = handler->transformationFilter(plain, format(1), format(1));
        ASSERT_TRUE(render);
        ASSERT_TRUE(pre);
        // A weak handle watches the context without keeping it alive.
        QWeakPointer<IVideoFilterModuleContext> renderHandle = render;
        // The test's own reference has to go first, or the context would survive whatever the
        // handler does.
        render.reset();
        if (useStop)
            handler->stop();
        else
            handler->reset();
        // The handler held the last reference of the render context.
        EXPECT_FALSE(renderHandle.toStrongRef());
        // The same pointer as before: this context outlasts stop and reset.
        EXPECT_EQ(handler->transformationFilter(plain, format(1), format(1)), pre);
        // After its release the render context is simply looked up again on the next request.
        EXPECT_NE(handler->renderFilter(plain, format(1), format(2)), nullptr);
    }
}

TEST_F(StreamViewHandlerTest, FilterGettersTakeTheCellMutex)
{
    const StreamViewFilterRequest plain(0, IVideoFilterParams(3));
    std::atomic<bool> returned{false};
    // Held by the test, so the getter in the other thread has to wait at it.
    cellMutex.lock();
    std::thread renderer([&]() {
        handler->renderFilter(plain, format(1), format(2));
        returned = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Still false because the flag is set after the getter has returned.
    EXPECT_FALSE(returned.load());
    // Must come before the join, as the thread cannot finish while the mutex is held here.
    cellMutex.unlock();
    renderer.join();
    EXPECT_TRUE(returned.load());
}

} // namespace
