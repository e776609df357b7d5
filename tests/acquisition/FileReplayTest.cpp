// Replay of real files through the stream cell's handler with the program's
// own "avformat" access module: pacing and speed, preroll frames shown
// without waiting, and exports whose video is encrypted ("W4VC" with the
// encryption properties in the "JPRO" chunk).

#include "acquisition/AcquisitionStreamThread.h"
#include "acquisition/StreamViewFormats.h"
#include "acquisition/StreamViewStreamHandler.h"
#include "acquisition/frames/MediaEncryption.h"
#include "media/modules/ModulesController.h"
#include "media/types/FrameBuffer.h"
#include "support/EncryptionParams.h"
#include "support/LogCapture.h"
#include "support/SecretSettings.h"
#include "support/TempDir.h"
#include "support/acquisition/AcquisitionTestSupport.h"
#include "support/acquisition/LivePeers.h"
#include "support/media/AviBuilder.h"
#include "support/media/MediaClips.h"

#include <QMutex>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;
using FhTest::AviBuilder;
using FhTest::Bytes;

constexpr int Fps = 25;
constexpr int64_t BeginSeconds = 1700000000;

using Replayed = AcqTest::TakenFrame;
using AcqTest::FrameTaker;

TkCore::Url fileUrl(const std::string &path)
{
    TkCore::Url url;
    url.setScheme("file");
    url.setPath(path.c_str());
    return url;
}

void runAccess(const QSharedPointer<StreamViewStreamHandler> &handler, const TkCore::Url &url,
               const AcquisitionStreamOptions &options)
{
    AcquisitionStreamThread thread(StreamIdentifier(4, 1), handler, url, options);
    thread.start();
    ASSERT_TRUE(thread.wait(30000));
}

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// What the scheduler counted for the calling thread at one moment (/proc's schedstat, in ns): the time it ran and
// the time it was ready but waited for a core.
struct ThreadTimes {
    Clock::time_point at;
    double running = 0;
    double waitingForACore = 0;
    bool known = false;

    // The time since before that the thread neither ran nor waited for a core: its own sleeps.
    double asleepSince(const ThreadTimes &before) const
    {
        return seconds(at - before.at) - (running - before.running) - (waitingForACore - before.waitingForACore);
    }
};

ThreadTimes threadTimes()
{
    ThreadTimes times;
    times.at = Clock::now();
    std::ifstream in("/proc/thread-self/schedstat");
    long long running = 0;
    long long waiting = 0;
    times.known = bool(in >> running >> waiting);
    times.running = running / 1e9;
    times.waitingForACore = waiting / 1e9;
    return times;
}

std::string dateText(int frame)
{
    char text[32];
    std::snprintf(text, sizeof text, "%lld,%06d", static_cast<long long>(BeginSeconds + frame / Fps),
                  (frame % Fps) * 40000);
    return text;
}

TkCore::Timeval frameDate(int frame)
{
    return TkCore::Timeval(BeginSeconds + frame / Fps, (frame % Fps) * 40000);
}

const std::vector<Bytes> &pictures()
{
    static const std::vector<Bytes> all = FhTest::splitJpegs(FhTest::makeMjpeg("160x120", 50));
    return all;
}

// A recording as the system writes it: video, one metadata text per frame, dates.
std::string writeRecording(const std::string &path, const std::string &fourcc, const std::vector<Bytes> &frames,
                           const std::vector<bool> &keys, const std::string &properties = std::string())
{
    AviBuilder avi;
    const int video = avi.addVideo(fourcc, 160, 120, Fps);
    const int data = avi.addData(Fps);
    avi.addInfo("JDTB", dateText(0));
    avi.addInfo("JDTE", dateText(int(frames.size()) - 1));
    avi.addInfo("CSET", "utf8");
    avi.addInfo("INAM", "Replay");
    if (!properties.empty())
        avi.addInfo("JPRO", properties);
    for (size_t i = 0; i < frames.size(); ++i) {
        const TkCore::Timeval date = frameDate(int(i));
        avi.addText(data, AviBuilder::frameMeta(date.seconds(), date.microseconds()));
        avi.addChunk(video, frames[i], keys.empty() || keys[i]);
    }
    return avi.write(path) ? path : std::string();
}

class FileReplayTest : public ::testing::Test
{
public:
    static void SetUpTestSuite()
    {
        std::string why;
        ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
    }

protected:
    void SetUp() override
    {
        m_previousSecrets = SecretSettings::fileName();
        m_previousVideo = StreamViewFormats::videoProvider();
        m_previousAudio = StreamViewFormats::audioProvider();
        SecretSettings::setFileName(QString::fromStdString(m_secrets.file("secrets.ini")));
        StreamViewFormats::setProviders([] { return TkCore::String("video/MJPEG;video/H264;"); }, {});
        std::unique_ptr<IAccessModuleContext> probe(
            ModulesController::instance()->createAccessContext(fileUrl("/x"), 0));
        ASSERT_TRUE(probe) << "no access module for files";
        ASSERT_STREQ(probe->module()->name(), "avformat") << "files must reach the real FFmpeg input module";
        ASSERT_EQ(pictures().size(), 50u);
    }

    void TearDown() override
    {
        SecretSettings::setFileName(m_previousSecrets);
        StreamViewFormats::setProviders(m_previousVideo, m_previousAudio);
    }

    QSharedPointer<StreamViewStreamHandler> makeHandler()
    {
        auto handler = QSharedPointer<StreamViewStreamHandler>::create(&m_cellMutex);
        handler->setStreamIdentifier(StreamIdentifier(4, 1));
        return handler;
    }

    TvTest::TempDir dir;

private:
    QMutex m_cellMutex;
    TvTest::TempDir m_secrets;
    QString m_previousSecrets;
    StreamViewFormats::TextProvider m_previousVideo;
    StreamViewFormats::TextProvider m_previousAudio;
};

TEST_F(FileReplayTest, RecordingIsReleasedAtTheFramesPaceAndSpeed)
{
    const std::string path = writeRecording(dir.file("recording.avi"), "MJPG", pictures(), {});
    ASSERT_FALSE(path.empty());
    // 49 frame intervals of 40 ms: 1.96 s at speed 1, 0.49 s at speed 4. A busy machine stretches the time from the
    // first frame to the last, never below the pace, but only shortens the stream thread's own waits between them:
    // the spread has a lower bound (frames not released at once) and the waits an upper one (the speed honoured; a
    // speed ignored waits the 1.96 s).
    struct Case {
        int speed;
        double minSpread;
        double maxAsleep;
    };
    const Case cases[] = {{1, 1.5, 3.5}, {4, 0.3, 1.0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.speed);
        auto handler = makeHandler();
        FrameTaker taker(handler.data());
        std::mutex mutex;
        std::vector<ThreadTimes> times;
        QObject::connect(handler.data(), &AcquisitionStreamHandler::frameArrived, [&]() {
            const ThreadTimes now = threadTimes();
            std::lock_guard<std::mutex> lock(mutex);
            times.push_back(now);
        });
        AcquisitionStreamOptions options;
        options.speed = c.speed;
        runAccess(handler, fileUrl(path), options);
        const std::vector<Replayed> frames = taker.frames();
        ASSERT_EQ(frames.size(), 50u);
        // From the first frame to the last; the opening of the file is not counted.
        const double spread = seconds(frames.back().at - frames.front().at);
        EXPECT_GE(spread, c.minSpread);
        std::lock_guard<std::mutex> lock(mutex);
        ASSERT_EQ(times.size(), 50u);
        ASSERT_TRUE(times.front().known) << "no scheduler times for the stream thread";
        EXPECT_LE(times.back().asleepSince(times.front()), c.maxAsleep) << spread << " s from first to last frame";
        for (size_t i = 0; i < frames.size(); ++i) {
            // Shown at the file's date plus the media time.
            EXPECT_EQ(frames[i].time, frameDate(int(i))) << i;
            EXPECT_EQ(frames[i].date, frameDate(int(i))) << i;
            EXPECT_EQ(frames[i].data,
                      QByteArray(reinterpret_cast<const char *>(pictures()[i].data()), int(pictures()[i].size())));
        }
    }
}

TEST_F(FileReplayTest, PrerollFramesBeforeThePositionAreShownWithoutWaiting)
{
    // One key frame, then frames that need it: everything before the position is preroll, which paced alone would
    // take 10 s, far beyond the work of reading it.
    constexpr int Preroll = 250;
    constexpr int Frames = Preroll + 5;
    const Bytes stream =
        FhTest::makeMedia("-f lavfi -i testsrc=size=160x120:rate=25 -frames:v " + std::to_string(Frames) +
                              " -c:v libx264 -g 1000 -bf 0 -pix_fmt yuv420p -f h264",
                          "h264");
    std::vector<Bytes> frames;
    std::vector<bool> keys;
    for (const auto &buffer : FhTest::h264Buffers(stream)) {
        frames.emplace_back(buffer->data(), buffer->data() + buffer->size());
        keys.push_back(buffer->isKeyFrame());
    }
    ASSERT_EQ(frames.size(), size_t(Frames));
    ASSERT_EQ(std::count(keys.begin(), keys.end(), true), 1);
    const std::string path = writeRecording(dir.file("h264.avi"), "H264", frames, keys);
    ASSERT_FALSE(path.empty());

    auto handler = makeHandler();
    FrameTaker taker(handler.data());
    AcquisitionStreamOptions options;
    options.startTime = frameDate(Preroll);
    runAccess(handler, fileUrl(path), options);
    const std::vector<Replayed> got = taker.frames();
    ASSERT_EQ(got.size(), size_t(Frames));
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].ghost, i < Preroll) << i;
        EXPECT_EQ(got[i].time, frameDate(int(i))) << i;
        EXPECT_EQ(got[i].date, frameDate(int(i))) << i;
    }
    // From the file's first frame to the picture at the position; the opening of the file is not counted.
    EXPECT_LT(seconds(got[Preroll].at - got.front().at), 3.0);
}

// The clip's pictures encrypted as an export writer does.
std::vector<Bytes> encryptedPictures(const EncryptionParams &params, size_t count)
{
    std::vector<Bytes> out;
    for (size_t i = 0; i < count; ++i) {
        const Bytes &clear = pictures()[i];
        FrameBuffer buffer(FrameBuffer::wrap, DataType::video(DataType::VideoJPEG), int32_t(clear.size()),
                           clear.data());
        FrameBuffer *cipher = nullptr;
        EXPECT_TRUE(MediaEncryption::encryptBuffer(&buffer, params, &cipher));
        if (!cipher)
            continue;
        EXPECT_EQ(cipher->dataType().code(), DataType::VideoCustom);
        out.emplace_back(cipher->data(), cipher->data() + cipher->size());
        delete cipher;
    }
    return out;
}

TEST_F(FileReplayTest, EncryptedExportsAreDecryptedWithTheirKeys)
{
    constexpr quint64 ExportKey = 0x0123456789ABCDEFull;
    struct Case {
        const char *name;
        int keyMode;
        bool keySet;
        bool decrypted;
    };
    const Case cases[] = {
        {"built-in export text and the handler's salt", 2, false, true},
        {"fixed key from the secrets file", 1, true, true},
        {"fixed key without the setting", 1, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(SecretSettings::remove(SecretSettings::ExportKeyName));
        if (c.keySet) {
            ASSERT_TRUE(SecretSettings::setKey(SecretSettings::ExportKeyName, ExportKey));
        }
        EncryptionParams writer(EncryptionParams::Encrypted, c.keyMode);
        writer.fixedKey = ExportKey;
        writer.password = SecretSettings::exportSalt();
        writer.salt = QStringLiteral("operator-salt");
        const std::string properties = "image-viewpoint-mode=standard;security-encryption-method=1;"
                                       "security-encryption-key-mode=" +
                                       std::to_string(c.keyMode) + ";security-encryption-key-version=1";
        const std::string path =
            writeRecording(dir.file("export-" + std::to_string(c.keyMode) + (c.keySet ? "k" : "") + ".avi"), "W4VC",
                           encryptedPictures(writer, 5), {}, properties);
        ASSERT_FALSE(path.empty());

        auto handler = makeHandler();
        handler->setEncryptionSalt(QStringLiteral("operator-salt"));
        FrameTaker taker(handler.data());
        AcqTest::QtLogCapture log;
        runAccess(handler, fileUrl(path), AcquisitionStreamOptions());
        const std::vector<Replayed> frames = taker.frames();
        std::unique_ptr<EncryptionParams> held = handler->decryptionParams();
        if (c.decrypted) {
            ASSERT_TRUE(held);
            EXPECT_EQ(held->key(), writer.key());
            ASSERT_EQ(frames.size(), 5u);
            for (size_t i = 0; i < frames.size(); ++i) {
                EXPECT_EQ(frames[i].type.code(), DataType::VideoJPEG);
                EXPECT_EQ(frames[i].data,
                          QByteArray(reinterpret_cast<const char *>(pictures()[i].data()), int(pictures()[i].size())));
            }
        } else {
            EXPECT_FALSE(held);
            EXPECT_TRUE(log.contains("no export key is set"));
            for (const Replayed &f : frames)
                EXPECT_NE(f.type.code(), DataType::VideoJPEG) << "nothing is shown as decrypted";
        }
    }
}

} // namespace
