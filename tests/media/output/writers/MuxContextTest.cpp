// The muxer family: the context's settings and the registry's lookup by
// container kind over the three writers.

#include "media/modules/ModulesController.h"
#include "media/output/writers/AVFormatMuxModule.h"
#include "media/output/writers/AVIMuxModule.h"
#include "media/output/writers/WAVMuxModule.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

TEST(MuxContext, FreshContextHasAudioAndMetadataOnAndNoSignatureArea)
{
    // The module comes first so that it outlives the context, which is destroyed before it and
    // hands back its address in module().
    AVIMuxModule module;
    std::unique_ptr<IMuxModuleContext> c(module.createContext("x.avi"));
    EXPECT_TRUE(c->audioEnabled());
    EXPECT_TRUE(c->metadataEnabled());
    EXPECT_FALSE(c->subtitlesEnabled());
    EXPECT_TRUE(c->dataType().isNull());
    EXPECT_EQ(c->signatureLength(), 0);
    // An offset of -1 can't be mistaken for a place in the file, whereas 0 would be a valid one.
    EXPECT_EQ(c->signatureOffset(), -1);
    EXPECT_TRUE(c->metadata().isEmpty());
    EXPECT_EQ(c->module(), &module);
}

TEST(MuxContext, MetadataAndOptionsKeepOneValuePerKey)
{
    WAVMuxModule module;
    std::unique_ptr<IMuxModuleContext> c(module.createContext("x.wav"));
    // Three calls on two keys leave two entries: the second title replaces the first, and an empty
    // value still counts as an entry.
    c->setMetadata("title", "one");
    c->setMetadata("title", "two");
    c->setMetadata("location", "");
    EXPECT_EQ(c->metadata().size(), 2u);
    EXPECT_STREQ(c->metadataValue("title").c_str(), "two");
    EXPECT_TRUE(c->hasMetadata("location"));
    // A key that was not set reads as a null string, which tells it apart from "location", set to
    // an empty one.
    EXPECT_TRUE(c->metadataValue("charset").isNull());

    c->setOption("avi-no-cset-chunk", "false");
    c->setOption("avi-no-cset-chunk", "true");
    EXPECT_TRUE(c->options().getBool("avi-no-cset-chunk", false));
    TkCore::Properties replaced;
    replaced.setString("other", "1");
    // The new set replaces the old one instead of merging into it, so the earlier option falls
    // back to the default given to getBool.
    c->setOptions(replaced);
    EXPECT_FALSE(c->options().getBool("avi-no-cset-chunk", false));
    EXPECT_EQ(c->options().getInt("other", 0), 1);
}

TEST(MuxRegistry, EachKindGoesToItsWriterAndAviToTheOwnWriter)
{
    // Row order matters: both the AVI writer and the avformat one accept kind 4, so the AVI row
    // has to stand ahead to win the lookup.
    static const ModuleRow rows[] = {
        {ModuleFamily::Mux, "AVIMuxModule", ModuleCondition::Always, "[Modules] avi", &createModule<AVIMuxModule>},
        {ModuleFamily::Mux, "WAVMuxModule", ModuleCondition::Always, "[Modules] wav", &createModule<WAVMuxModule>},
        {ModuleFamily::Mux, "AVFormatMuxModule", ModuleCondition::Always, "[Modules] avformat",
         &createModule<AVFormatMuxModule>},
    };
    ModulesController registry;
    registry.setModuleTable(rows);
    ASSERT_TRUE(registry.registerModules(TkCore::Properties()));
    // A null name marks a kind that has to find no writer, such as 5 between the accepted kinds or
    // 12 just past the last one.
    const struct {
        int32_t kind;
        const char *name;
    } cases[] = {{4, "avi-mux"}, {8, "wav-mux"}, {9, "avformat-muxer"}, {10, "avformat-muxer"}, {11, "avformat-muxer"},
                 {0, nullptr},   {5, nullptr},   {12, nullptr},         {-1, nullptr}};
    for (const auto &k : cases) {
        SCOPED_TRACE(k.kind);
        QSharedPointer<IMuxModule> found = registry.findMuxModule(k.kind);
        if (!k.name) {
            EXPECT_TRUE(found.isNull());
            // The null result was the expected one here, and going on would call name() through
            // it.
            continue;
        }
        ASSERT_FALSE(found.isNull());
        EXPECT_STREQ(found->name(), k.name);
    }
    AVFormatMuxModule ffmpeg;
    EXPECT_TRUE(ffmpeg.supports(4)) << "accepted, though the own writer comes first";
    TvTest::TempDir dir;
    std::unique_ptr<IMuxModuleContext> c(registry.createMuxContext(dir.file("a.wav").c_str(), 8));
    ASSERT_TRUE(c);
    EXPECT_STREQ(c->module()->name(), "wav-mux");
    registry.disposeModules();
}

} // namespace
