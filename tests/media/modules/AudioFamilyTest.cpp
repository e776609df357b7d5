/*
 * Checks who owns what among the audio output types, and how the filter params treat their feature
 * bits and volume. A request belongs to its params and the params to their context, so deleting a
 * context must free the request too, which a counter of live requests makes visible. The module is
 * only pointed at: a recording subclass creates the contexts and notes what they hand back to it.
 */
#include "devices/model/ChannelTypes.h"
#include "media/modules/IAudioModules.h"
#include "media/types/FrameBuffer.h"

#include <gtest/gtest.h>

namespace
{

// Raised by the CountedRequest constructor and lowered by its destructor. The tests compare it
// with fixed numbers, so a test that uses it has to leave it at 0 for the next.
int g_liveRequests = 0;

class CountedRequest : public TkDevice::IAudioRequest
{
public:
    CountedRequest() : TkDevice::IAudioRequest(TkCore::HttpRequest(), ModeParts) { ++g_liveRequests; }
    ~CountedRequest() override { --g_liveRequests; }
};

// sendBuffer answers true and playSample false, so a test can tell that the context passes on the
// module's own result. The kept pointers are not owned.
class RecordingOutput : public IAudioOutputModule
{
public:
    RecordingOutput() : IAudioOutputModule("recording", nullptr) {}
    IAudioOutputModuleContext *createContext(IAudioOutputModuleParams *params) override
    {
        return new IAudioOutputModuleContext(this, params);
    }
    bool supports(int32_t kind) const override { return kind == AudioOutputKind::SendToDevice; }
    bool isAvailable() const override { return true; }
    bool playSample(IAudioOutputModuleContext *, TkAudio::AudioSample *) override { return false; }
    bool sendBuffer(IAudioOutputModuleContext *context, FrameBuffer *buffer) override
    {
        lastContext = context;
        lastBuffer = buffer;
        return true;
    }
    IAudioOutputModuleContext *lastContext = nullptr;
    FrameBuffer *lastBuffer = nullptr;
};

} // namespace

TEST(AudioOutputFamily, DeletingAContextDeletesItsParamsAndTheirRequestButNotTheModule)
{
    RecordingOutput module;
    auto *request = new CountedRequest();
    IAudioOutputModuleContext *context = module.createContext(new IAudioOutputModuleParams(request));
    ASSERT_EQ(g_liveRequests, 1);
    EXPECT_EQ(context->params()->request(), request);
    EXPECT_EQ(context->bufferingTime(), 0);
    context->setBufferingTime(500);
    EXPECT_EQ(context->bufferingTime(), 500);
    delete context;
    EXPECT_EQ(g_liveRequests, 0);
    // The module sits on the stack and is read after the context is gone, to show that it was left
    // alone.
    EXPECT_EQ(module.state(), IModule::StateCreated);
}

TEST(AudioOutputFamily, ReplacingTheRequestDeletesTheOldOne)
{
    IAudioOutputModuleParams params(new CountedRequest());
    params.setRequest(new CountedRequest());
    EXPECT_EQ(g_liveRequests, 1);
    params.setRequest(params.request());
    EXPECT_EQ(g_liveRequests, 1) << "setting the same request again must not delete it";
    // Null counts as a replacement too: the old request goes while params is still alive.
    params.setRequest(nullptr);
    EXPECT_EQ(g_liveRequests, 0);
}

TEST(AudioOutputFamily, ContextOperationsReachTheModuleWithTheContext)
{
    RecordingOutput module;
    // Declared after the module so that it is destroyed first, since the context refers to the
    // module.
    std::unique_ptr<IAudioOutputModuleContext> context(module.createContext(nullptr));
    FrameBuffer buffer(DataType::audio(DataType::AudioPCMA), 0, nullptr);
    EXPECT_TRUE(context->sendBuffer(&buffer));
    EXPECT_EQ(module.lastContext, context.get());
    EXPECT_EQ(module.lastBuffer, &buffer);
    EXPECT_FALSE(context->playSample(nullptr));
    context->stop(); // the base has nothing to end
}

TEST(AudioFilterParams, FeaturesAndVolume)
{
    const IAudioFilterParams none;
    EXPECT_EQ(none.features(), 0);
    EXPECT_EQ(none.volume(), 100);
    IAudioFilterParams params(AudioFilterFeature::Volume);
    EXPECT_EQ(params.volume(), 100);
    EXPECT_TRUE(params.hasFeature(AudioFilterFeature::Volume));
    params.removeFeatures(AudioFilterFeature::Volume);
    EXPECT_FALSE(params.hasFeature(AudioFilterFeature::Volume));
    // 0x6 is 0x2 and 0x4 together: masking with 0x2 leaves 2, above 0, while masking with 0x1
    // leaves 0.
    params.addFeatures(0x6);
    EXPECT_TRUE(params.hasFeature(0x2));
    EXPECT_FALSE(params.hasFeature(0x1));
    // Read as a signed number: only the sign bit set is not "above 0".
    params.addFeatures(INT32_MIN);
    EXPECT_FALSE(params.hasFeature(INT32_MIN));
    params.setVolume(50);
    EXPECT_EQ(params.volume(), 50);
}
