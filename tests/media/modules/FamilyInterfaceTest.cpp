/*
 * Exercises the base behaviour that codec, access and video filter modules inherit, through
 * subclasses that add as little as possible. StampCodec turns each buffer into a frame carrying
 * only the buffer's time, so the order of the decode queue can be read from timestamps.
 * CountingHandler counts data calls, which separates a delivery from a refusal. Each test declares
 * threading, then module, then context, so that the context, which was given a pointer to its
 * module, is destroyed first.
 */
#include "support/media/ChainTestSupport.h"

#include "media/modules/ICodecModule.h"
#include "media/modules/IVideoFilterModule.h"
#include "media/types/FrameDecoded.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace ChainTest;

namespace
{

// Decodes every buffer into a frame stamped with the buffer's time.
class StampCodec : public ICodecModule
{
public:
    explicit StampCodec(TkThreading::IModuleThreading *t) : ICodecModule("stamp", t) {}
    ICodecModuleContext *createContext(const DataType &, int32_t) override { return new ICodecModuleContext(this); }
    bool supports(const DataType &, int32_t) const override { return true; }
    bool supportsOption(int32_t, int32_t) const override { return true; }
    // Leaves a heap frame in result; whoever takes it out of the queue has to delete it. The
    // buffer is read without a null check.
    bool decode(ICodecModuleContext *, FrameBuffer *buffer, ICodecModuleDecodeParams *, FrameDecoded **result) override
    {
        auto *frame = new FrameDecoded(buffer->dataType());
        frame->setTimestamp(buffer->timestamp());
        *result = frame;
        return true;
    }
};

TEST(CodecInterface, QueueDecodesFlushesInOrderAndFreesTheRest)
{
    QIModuleThreading threading;
    StampCodec codec(&threading);
    std::unique_ptr<ICodecModuleContext> context(codec.createContext(DataType::video(DataType::VideoJPEG), 1));
    // A null buffer is answered with true and queues nothing. StampCodec::decode must not be
    // reached here, since it would dereference the null pointer.
    EXPECT_TRUE(context->decodeToQueue(nullptr, nullptr));
    EXPECT_FALSE(context->hasDecodedFrame());

    FrameDecodedRawList list;
    EXPECT_TRUE(context->flushDecoder(&list));
    EXPECT_TRUE(list.isEmpty());

    // Each buffer dies at the end of its pass, so decodeToQueue must be finished with it on
    // return.
    for (int n = 1; n <= 3; ++n) {
        FrameBuffer buffer(DataType::video(DataType::VideoJPEG), 0);
        buffer.setTimestamp(TkCore::Timeval(n, 0));
        EXPECT_TRUE(context->decodeToQueue(&buffer, nullptr));
    }
    EXPECT_TRUE(context->flushDecoder(&list));
    ASSERT_EQ(list.size(), 3u);
    int n = 1;
    // The list holds raw pointers that now belong to the test, hence the delete. Times 1, 2 and 3
    // s show first in, first out.
    for (FrameDecoded *frame : list) {
        EXPECT_EQ(frame->timestamp(), TkCore::Timeval(n++, 0));
        delete frame;
    }

    // Left in the queues: freed by the flush without a list, or by the context.
    FrameBuffer buffer(DataType::video(DataType::VideoJPEG), 0);
    context->decodeToQueue(&buffer, nullptr);
    EXPECT_TRUE(context->flushDecoder(nullptr));
    EXPECT_FALSE(context->hasDecodedFrame());
    context->decodeToQueue(&buffer, nullptr);
    // Unlike the stack buffer above, this one is on the heap because the context takes it over.
    context->pushEncodedFrame(new FrameBuffer(DataType::video(DataType::VideoJPEG), 16));
    context.reset();

    // Without a handler the answer is yes and the flags stay preset.
    std::unique_ptr<ICodecModuleContext> plain(codec.createContext(DataType::video(DataType::VideoJPEG), 1));
    // The handler could change the flags through the pointer; with none set they keep
    // HandlerDefault, which is 16.
    int32_t flags = CodecHandlerFlags::HandlerDefault;
    EXPECT_TRUE(plain->notifyFrameDecoded(nullptr, &flags));
    EXPECT_EQ(flags, 16);
}

class CountingHandler : public StreamHandler
{
public:
    bool onContentType(IAccessModuleContext *, int32_t, int32_t) override { return true; }
    bool onAccessData(IAccessModuleContext *, const uint8_t *, uint32_t, int32_t *, IModuleDataInfos *) override
    {
        ++data;
        return true;
    }
    int data = 0;
};

TEST(AccessInterface, DataWithoutPacketTimeIsWarnedAndDeliveredAndNoHandlerRefuses)
{
    QIModuleThreading threading;
    FeederAccessModule module(&threading);
    std::unique_ptr<IAccessModuleContext> context(module.createContext(0));
    const uint8_t byte = 1;
    int32_t flags = 1;
    IModuleDataInfos info;
    // No handler is set yet, and all four notifications answer false, the opposite of
    // notifyFrameDecoded on a codec context.
    EXPECT_FALSE(context->notifyData(&byte, 1, &flags, &info));
    EXPECT_FALSE(context->notifyContentType(1, 0));
    EXPECT_FALSE(context->notifyBegin("x"));
    EXPECT_FALSE(context->notifyEnd("x"));

    CountingHandler handler;
    context->setHandler(&handler);
    TvTest::LogCapture log;
    // packetTime is still null here, which costs a warning but not the data.
    EXPECT_TRUE(context->notifyData(&byte, 1, &flags, &info));
    EXPECT_EQ(handler.data, 1);
    EXPECT_TRUE(log.contains("[Access] Access module must set packet time", TkCore::LogLevelWarning));
    info.packetTime = TkCore::Timeval(1, 0);
    // Without the clear, the earlier warning would still be found and the check for silence would
    // fail.
    log.clear();
    EXPECT_TRUE(context->notifyData(&byte, 1, &flags, &info));
    EXPECT_FALSE(log.contains("must set packet time"));
    context->setStatusCode(0);
    EXPECT_TRUE(context->isStatusOk());
    context->reset();
    EXPECT_EQ(context->statusCode(), -1);
}

} // namespace

namespace
{

class PlainFilter : public IVideoFilterModule
{
public:
    explicit PlainFilter(TkThreading::IModuleThreading *t) : IVideoFilterModule("plain", t) {}
    bool supports(const TkImage::PixmapFormat &, const TkImage::PixmapFormat &) const override { return true; }
    IVideoFilterModuleContext *createContext() override { return new IVideoFilterModuleContext(this); }
};

} // namespace

TEST(VideoFilterInterface, OptionStartsSetAndKeepsOnlyTheLowByte)
{
    QIModuleThreading threading;
    PlainFilter filter(&threading);
    std::unique_ptr<IVideoFilterModuleContext> context(filter.createContext());
    EXPECT_EQ(context->option(), 1);
    // 0x102 is 258; its low byte is 0x02, so 2 is read back.
    context->setOption(0x102);
    EXPECT_EQ(context->option(), 2);
    context->setOption(0);
    EXPECT_EQ(context->option(), 0);
}
