// The file access: content types by extension, chunking, pictures as whole
// units, folders read in name order, and the failures with their log lines.

#include "AccessRecorder.h"
#include "media/access/FileAccessModule.h"
#include "media/modules/demux/DummyDemux.h"
#include "media/types/DataType.h"
#include "media/types/PacketBuffer.h"
#include "support/LogCapture.h"
#include "support/QIModuleThreading.h"
#include "support/TempDir.h"
#include "support/media/MediaClips.h"
#include "toolkit/system/Url.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{

using AccessTest::AccessRecorder;
using AccessTest::Note;

TkCore::Url fileUrl(const std::string &path)
{
    TkCore::Url url;
    url.setScheme("file");
    url.setPath(path.c_str());
    return url;
}

class FileAccessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        context.reset(module.createContext(2));
        context->setHandler(&recorder);
    }

    QIModuleThreading threading;
    FileAccessModule module{&threading};
    std::unique_ptr<IAccessModuleContext> context;
    AccessRecorder recorder;
    TvTest::TempDir dir;
};

TEST_F(FileAccessTest, ContentTypeFollowsTheExtension)
{
    struct Case {
        std::string path;
        int32_t type;
        int32_t flags;
    };
    const Case cases[] = {
        {"/a/clip.MJPEG", 3, 1}, {"x.mjpeg", 3, 1}, {".mjpeg", 0, 0}, {"a.jpg", 1, 0},
        {"A.JPG", 1, 0},         {".jpg", 0, 0},    {"a.jpeg", 0, 0}, {"a.avi", 0, 0},
    };
    for (const Case &c : cases) {
        int32_t type = -1, flags = -1;
        FileAccess::contentTypeOf(c.path, &type, &flags);
        EXPECT_EQ(type, c.type) << c.path;
        EXPECT_EQ(flags, c.flags) << c.path;
    }
    for (int protocol = -1; protocol <= 8; ++protocol)
        EXPECT_EQ(module.supports(protocol), protocol == 0) << protocol;
}

TEST_F(FileAccessTest, FileIsReadInChunksClosedByTheEndOfTransfer)
{
    struct Case {
        size_t size;
        std::vector<size_t> chunks;
    };
    const Case cases[] = {{2500, {1024, 1024, 452}}, {0, {}}, {1024, {1024}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.size);
        AccessRecorder fresh;
        context->setHandler(&fresh);
        std::string bytes(c.size, '\0');
        for (size_t i = 0; i < c.size; ++i)
            bytes[i] = char(i * 7);
        const std::string path = dir.write("data-" + std::to_string(c.size) + ".bin", bytes);
        EXPECT_EQ(context->start(fileUrl(path), nullptr), IAccessModule::StartEnded);
        EXPECT_EQ(fresh.sequence(), "BT" + std::string(c.chunks.size() + 1, 'D') + "E");
        const std::vector<Note> notes = fresh.ofKind(Note::Data);
        std::string joined;
        for (size_t i = 0; i < c.chunks.size(); ++i) {
            EXPECT_EQ(notes[i].text.size(), c.chunks[i]);
            EXPECT_EQ(notes[i].number, 1);
            EXPECT_FALSE(notes[i].infos.packetTime.isNull());
            joined += notes[i].text;
        }
        EXPECT_EQ(joined, bytes);
        EXPECT_EQ(notes.back().number, 7);
        EXPECT_TRUE(notes.back().text.empty());
        EXPECT_EQ(fresh.ofKind(Note::Begin)[0].text, path);
        EXPECT_EQ(fresh.ofKind(Note::End)[0].text, path);
    }
}

// Collects the packets of the pass-through demultiplexer.
class PacketSink : public IDemuxModuleHandler
{
public:
    bool onDemuxedPacket(int32_t, PacketBuffer *packet) override
    {
        packets.emplace_back(packet->data(), packet->data() + packet->size());
        types.push_back(packet->dataType());
        return true;
    }
    void onError(const ModuleError &) override {}
    std::vector<std::vector<uint8_t>> packets;
    std::vector<DataType> types;
};

TEST_F(FileAccessTest, JpegFileReachesTheDemultiplexerAsOneWholePicture)
{
    // Caught: each 1024-byte chunk of a picture ended a unit, so the picture arrived in pieces.
    const std::vector<FhTest::Bytes> pictures = FhTest::splitJpegs(FhTest::makeMjpeg("320x240", 1));
    ASSERT_EQ(pictures.size(), 1u);
    ASSERT_GT(pictures[0].size(), 2048u);
    const std::string path = dir.write("picture.jpg", std::string(pictures[0].begin(), pictures[0].end()));

    DummyDemuxModule demux(&threading);
    std::unique_ptr<IDemuxModuleContext> demuxContext(demux.createContext(1, 0));
    PacketSink sink;
    demuxContext->setHandler(&sink);
    recorder.onEachData = [&](IAccessModuleContext *, const std::string &bytes, int32_t *flags) {
        IModuleDataInfos infos;
        infos.packetType = PacketType(PacketType::WholeFrame);
        infos.dataType = DataType::video(DataType::VideoJPEG);
        infos.packetTime = TkCore::Timeval::now();
        demuxContext->demux(reinterpret_cast<const uint8_t *>(bytes.data()), uint32_t(bytes.size()), flags, &infos);
    };
    EXPECT_EQ(context->start(fileUrl(path), nullptr), IAccessModule::StartEnded);
    for (const Note &n : recorder.ofKind(Note::Data)) {
        EXPECT_EQ(n.infos.dataType, DataType::video(DataType::VideoJPEG));
        EXPECT_EQ(n.infos.packetType.value(), 1);
    }
    const std::vector<Note> frames = recorder.frames();
    ASSERT_GT(frames.size(), 2u);
    for (const Note &n : frames)
        EXPECT_EQ(n.number & 1, 0) << "a chunk of a picture ends no unit";
    ASSERT_EQ(sink.packets.size(), 1u);
    EXPECT_EQ(sink.packets[0], pictures[0]);
    EXPECT_EQ(sink.types[0], DataType::video(DataType::VideoJPEG));
}

TEST_F(FileAccessTest, FolderIsReadInNameOrderWithoutItsSubFolders)
{
    for (const char *name : {"c.bin", "a.bin", "b.bin", "B.bin"})
        dir.write(name, name);
    ASSERT_EQ(::mkdir(dir.file("a-folder").c_str(), 0700), 0);
    dir.write("a-folder/inner.bin", "inner");
    recorder.refusedSources = {dir.file("a.bin")};
    TvTest::LogCapture log;
    EXPECT_EQ(context->start(fileUrl(dir.path()), nullptr), IAccessModule::StartEnded);
    std::vector<std::string> begun, ended;
    for (const Note &n : recorder.ofKind(Note::Begin))
        begun.push_back(n.text);
    for (const Note &n : recorder.ofKind(Note::End))
        ended.push_back(n.text);
    EXPECT_EQ(begun,
              (std::vector<std::string>{dir.file("B.bin"), dir.file("a.bin"), dir.file("b.bin"), dir.file("c.bin")}));
    EXPECT_EQ(ended, (std::vector<std::string>{dir.file("B.bin"), dir.file("b.bin"), dir.file("c.bin")}));
    EXPECT_TRUE(log.contains("[Access::file] Skipped access to " + dir.file("a.bin")));
    EXPECT_EQ(recorder.frames().size(), 3u);
}

TEST_F(FileAccessTest, FailuresGiveResultTwoWithTheirLogLines)
{
    {
        TvTest::LogCapture log;
        EXPECT_EQ(context->start(fileUrl(dir.file("missing.avi")), nullptr), IAccessModule::StartFailed);
        EXPECT_TRUE(log.contains("[Access::file] No file matching"));
        EXPECT_TRUE(recorder.notes().empty());
    }
    {
        TvTest::TempDir empty;
        ASSERT_EQ(::mkdir((empty.path() + "/sub").c_str(), 0700), 0);
        EXPECT_EQ(context->start(fileUrl(empty.path() + "/"), nullptr), IAccessModule::StartFailed);
    }
    {
        const std::string locked = dir.write("locked.bin", "secret");
        ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
        if (::geteuid() != 0) {
            TvTest::LogCapture log;
            EXPECT_EQ(context->start(fileUrl(locked), nullptr), IAccessModule::StartFailed);
            EXPECT_TRUE(log.contains("[Access::file] Error to get a file handle"));
        }
    }
    {
        AccessRecorder refusing;
        refusing.refuseContentType = true;
        context->setHandler(&refusing);
        EXPECT_EQ(context->start(fileUrl(dir.write("x.jpg", "abc")), nullptr), IAccessModule::StartEnded);
        EXPECT_EQ(refusing.sequence(), "BTE");
    }
    {
        class Other : public IAccessModuleContext
        {
        public:
            Other() : IAccessModuleContext(nullptr, 0) {}
        } other;
        TvTest::LogCapture log;
        EXPECT_EQ(module.start(&other, fileUrl(dir.path()), nullptr), IAccessModule::StartFailed);
        EXPECT_TRUE(log.contains("[Access::file] Context is not file context"));
    }
}

} // namespace
