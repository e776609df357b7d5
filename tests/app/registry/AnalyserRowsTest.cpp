// The analyser rows with the real analysers installed by start-up's
// registration: which context class each capability request gets.

#include "app/registry/ModuleRegistry.h"
#include "media/analysis/ColorRecognitionModule.h"
#include "media/analysis/FrameDifferenceMotionDetectionModule.h"
#include "media/analysis/HarrisDetectorObjectTrackingModule.h"
#include "media/analysis/ZipfianEstimationMotionDetectionModule.h"
#include "media/modules/ModuleProperties.h"
#include "media/modules/ModulesController.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using ContextCheck = std::function<bool(IVideoAnalyserModuleContext *)>;

// Makes a check for one context class. Since dynamic_cast of null gives null, a missing context
// fails it as well as one of another class.
template <class Context> ContextCheck isA()
{
    return [](IVideoAnalyserModuleContext *c) { return dynamic_cast<Context *>(c) != nullptr; };
}

// The check for requests that no registered analyser serves.
ContextCheck none()
{
    return [](IVideoAnalyserModuleContext *c) { return c == nullptr; };
}

} // namespace

TEST(AnalyserRows, CapabilityRequestsGetTheRealAnalysersContexts)
{
    // The same request can have a different answer for each switch setting: 0x0101 gets the
    // Zipfian context with the switch on and the frame difference context with it off, while
    // 0x0501 and 0x0004 get a context only with it on.
    struct Case {
        bool zipfian;
        int32_t caps;
        ContextCheck expected;
    } cases[] = {
        {true, 0x0101, isA<ZipfianEstimationMotionDetectionModuleContext>()},
        {true, 0x0301, isA<ZipfianEstimationMotionDetectionModuleContext>()},
        {true, 0x0501, isA<ZipfianEstimationMotionDetectionModuleContext>()},
        {true, 0x0004, isA<HarrisDetectorObjectTrackingModuleContext>()},
        {true, 0x2000, isA<ColorRecognitionModuleContext>()},
        {true, 0x4000, isA<ColorRecognitionThresholdingModuleContext>()},
        {false, 0x2000, isA<ColorRecognitionModuleContext>()},
        {false, 0x4000, isA<ColorRecognitionThresholdingModuleContext>()},
        {false, 0x0101, isA<FrameDifferenceMotionDetectionModuleContext>()},
        {false, 0x0301, isA<FrameDifferenceMotionDetectionModuleContext>()},
        {false, 0x0501, none()},
        {false, 0x0004, none()},
    };
    // The switch is passed in at registration, so each setting needs a registry of its own.
    for (bool zipfian : {true, false}) {
        // With the switch off the property is left out altogether, not set to "false".
        TkCore::Properties properties;
        if (zipfian)
            properties.setString(ModuleProperties::ZipfianEnabled, "true");
        TvTest::LogCapture log;
        ModulesController registry;
        ASSERT_TRUE(ModuleRegistry::registerAllModules(&registry, properties));
        // Keeps the analyser registration messages in the order they were logged, because they are
        // compared by position below.
        std::vector<std::string> adding;
        for (const std::string &text : log.texts())
            if (text.find("as video analyzer module") != std::string::npos)
                adding.push_back(text);
        // Switching on replaces frame-difference by zipfian-estimation and harris-detector, so
        // five messages are expected instead of four.
        const std::vector<std::string> expected =
            zipfian ? std::vector<std::string>{"zipfian-estimation", "harris-detector", "anpr2", "color-recognition",
                                               "color-recognition-thresholding"}
                    : std::vector<std::string>{"frame-difference", "anpr2", "color-recognition",
                                               "color-recognition-thresholding"};
        // Must stop on a mismatch: the loop below indexes the messages by the expected size.
        ASSERT_EQ(adding.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(adding[i], "[Modules] Adding " + expected[i] + " module as video analyzer module");
        for (const Case &c : cases) {
            if (c.zipfian != zipfian)
                continue;
            // The caller owns the context; it is deleted at the end of each turn, while the
            // registry still exists.
            std::unique_ptr<IVideoAnalyserModuleContext> context(registry.createVideoAnalyserContext(c.caps));
            // The request is printed in decimal on failure, so 0x0501 appears as 1281.
            EXPECT_TRUE(c.expected(context.get())) << "caps " << c.caps << " zipfian " << zipfian;
        }
    }
}
