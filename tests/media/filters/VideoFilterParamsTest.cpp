/*
 * Checks the value behaviour of the filter request types: what a fresh one holds, what copying and
 * assignment carry over, and which changes make two requests unequal. The two comparison tests
 * build a base request, copy it, apply one table row's change to the copy and compare the pair.
 * The outcome matters because a filter context keeps its scaler or graph while requests match, so
 * a difference that goes unnoticed would leave an outdated one in use.
 */
#include "media/filters/IVideoFilterParams.h"

#include <gtest/gtest.h>

namespace
{

TEST(VideoFilterParams, DefaultsAndCopies)
{
    IVideoFilterParams params;
    EXPECT_EQ(params.features, 0u);
    EXPECT_TRUE(params.viewRect.isNull());
    EXPECT_TRUE(params.zoomRect.isNull());
    EXPECT_TRUE(params.size.isNull());
    EXPECT_TRUE(params.format.isNull());
    EXPECT_FALSE(params.hasTexts());
    EXPECT_FALSE(params.hasBoxes());
    EXPECT_EQ(params.fisheyeMode(), 0u);
    EXPECT_EQ(params.viewPoint(), -1);
    EXPECT_FALSE(params.joystick());
    EXPECT_EQ(params.polygon.width, 1);
    EXPECT_STREQ(params.polygon.color.c_str(), "0xFFFFFF");

    IVideoFilterParamsText text;
    // Position 66 is 64 + 2, which the filter graph text turns into a line centred at the bottom
    // of the picture.
    EXPECT_EQ(text.position(), 66);
    EXPECT_EQ(text.fontSize(), 16);
    EXPECT_STREQ(text.fontColor().c_str(), "0xFFFFFF");
    EXPECT_STREQ(text.shadowColor().c_str(), "0x000000");
    EXPECT_TRUE(text.boxColor().isNull());

    IVideoFilterParamsBox nullColour;
    // A null colour does not survive copying: the copy gets white instead.
    nullColour.color = TkCore::String();
    IVideoFilterParamsBox copied(nullColour);
    EXPECT_STREQ(copied.color.c_str(), "0xFFFFFF");

    // The polygon is neither copied nor compared.
    params.polygon.width = 5;
    params.addText(text);
    params.setJoystick(true);
    IVideoFilterParams copy(params);
    EXPECT_TRUE(copy.joystick());
    EXPECT_EQ(copy.polygon.width, 1);
    EXPECT_TRUE(copy == params);
    IVideoFilterParams assigned;
    // Assignment leaves the target's own polygon alone, so the 7 stays although the source holds
    // 5. Copy construction above starts from the default width 1.
    assigned.polygon.width = 7;
    assigned = params;
    EXPECT_EQ(assigned.polygon.width, 7);
    EXPECT_EQ(assigned.texts.count(), 1);
    EXPECT_TRUE(assigned.joystick());
}

TEST(VideoFilterParams, EqualityTable)
{
    using Change = void (*)(IVideoFilterParams &);
    const struct {
        const char *name;
        // The change is applied to a copy of the base, and equal tells whether the two must still
        // match afterwards.
        Change change;
        bool equal;
    } cases[] = {
        {"nothing", [](IVideoFilterParams &) {}, true},
        {"polygon", [](IVideoFilterParams &p) { p.polygon.width = 9; }, true},
        {"features", [](IVideoFilterParams &p) { p.addFeatures(4); }, false},
        {"size", [](IVideoFilterParams &p) { p.size = TkCore::Size(10, 10); }, false},
        {"view", [](IVideoFilterParams &p) { p.viewRect = TkCore::Rect(0, 0, 5, 5); }, false},
        {"logo", [](IVideoFilterParams &p) { p.setLogoFile("logo.png"); }, false},
        {"pointer", [](IVideoFilterParams &p) { p.setPointerX(3); }, false},
        {"joystick", [](IVideoFilterParams &p) { p.setJoystick(true); }, false},
        // A box that is only filled differently must rebuild the graph.
        {"box filled",
         [](IVideoFilterParams &p) { p.addBox(IVideoFilterParamsBox(TkCore::Rect(1, 1, 4, 4), true, "red")); }, false},
        {"text empty vs null",
         [](IVideoFilterParams &p) {
             IVideoFilterParamsText t;
             t.setText("");
             p.addText(t);
         },
         false},
    };
    for (const auto &c : cases) {
        IVideoFilterParams base(3);
        base.addBox(IVideoFilterParamsBox(TkCore::Rect(1, 1, 4, 4), false, "red"));
        base.addText(IVideoFilterParamsText());
        IVideoFilterParams other(base);
        // These two rows replace the copied entry instead of adding a second one. Both lists then
        // still hold one entry, so the inequality must come from the filled flag, or from empty
        // against null text, and not from the count. The rows are picked by name, so renaming one
        // means changing the string here too.
        if (std::string(c.name) == "box filled") {
            other.boxes.clear();
            c.change(other);
        } else if (std::string(c.name) == "text empty vs null") {
            other.texts.clear();
            c.change(other);
        } else {
            c.change(other);
        }
        EXPECT_EQ(base == other, c.equal) << c.name;
        EXPECT_EQ(base != other, !c.equal) << c.name;
    }
}

// Requests that differ only in their boxes share a graph that leaves the boxes out.
TEST(VideoFilterParams, EqualityIgnoringBoxes)
{
    using Change = void (*)(IVideoFilterParams &);
    const struct {
        const char *name;
        Change change;
        bool equal;
        bool equalIgnoringBoxes;
    } cases[] = {
        {"nothing", [](IVideoFilterParams &) {}, true, true},
        {"box moved", [](IVideoFilterParams &p) { p.boxes.first()->value().rect.x = 7; }, false, true},
        {"box added", [](IVideoFilterParams &p) { p.addBox(IVideoFilterParamsBox()); }, false, true},
        {"boxes and their feature gone",
         [](IVideoFilterParams &p) {
             p.boxes.clear();
             // The feature bit goes along with the list: a comparison that ignored the boxes but
             // still saw their bit would find these requests different.
             p.removeFeatures(VideoFilterFeature::Boxes);
         },
         false, true},
        {"box colour", [](IVideoFilterParams &p) { p.boxes.first()->value().color = "blue"; }, false, true},
        {"other feature", [](IVideoFilterParams &p) { p.addFeatures(VideoFilterFeature::Crop); }, false, false},
        {"text", [](IVideoFilterParams &p) { p.texts.first()->value().setText("x"); }, false, false},
        {"size", [](IVideoFilterParams &p) { p.size = TkCore::Size(10, 10); }, false, false},
        {"zoom window", [](IVideoFilterParams &p) { p.zoomRect = TkCore::Rect(1, 1, 5, 5); }, false, false},
        {"format", [](IVideoFilterParams &p) { p.format = TkImage::PixmapFormat(TkImage::PixmapFormat::GRAY); }, false,
         false},
        {"view point", [](IVideoFilterParams &p) { p.setViewPoint(2); }, false, false},
        {"joystick", [](IVideoFilterParams &p) { p.setJoystick(true); }, false, false},
        {"polygon", [](IVideoFilterParams &p) { p.polygon.width = 9; }, true, true},
    };
    for (const auto &c : cases) {
        IVideoFilterParams base(VideoFilterFeature::Conversion | VideoFilterFeature::Texts | VideoFilterFeature::Boxes);
        base.format = TkImage::PixmapFormat(TkImage::PixmapFormat::BGRA);
        base.addBox(IVideoFilterParamsBox(TkCore::Rect(1, 1, 4, 4), false, "red"));
        base.addText(IVideoFilterParamsText());
        IVideoFilterParams other(base);
        c.change(other);
        EXPECT_EQ(base == other, c.equal) << c.name;
        EXPECT_EQ(base.equalsIgnoringBoxes(other), c.equalIgnoringBoxes) << c.name;
        // Asked from both sides, so that a difference noticed just by the request with the extra
        // box or bit would show up.
        EXPECT_EQ(other.equalsIgnoringBoxes(base), c.equalIgnoringBoxes) << c.name;
    }
}

TEST(VideoFilterParams, FeatureQueries)
{
    IVideoFilterParams params(1);
    // The features go from 1 to 1 + 4 + 256 = 261 and then to 260. The mask 1 | 256 below still
    // matches although bit 1 is gone, so one common bit is enough.
    params.addFeatures(4 | 256).removeFeatures(1);
    EXPECT_FALSE(params.hasFeature(1));
    EXPECT_TRUE(params.hasFeature(4));
    EXPECT_TRUE(params.hasFeature(1 | 256));
    // Bit 4 is set here, but without a rectangle there is nothing to crop to; the zoom rectangle
    // below changes the answer.
    EXPECT_FALSE(params.hasCrop());
    params.zoomRect = TkCore::Rect(1, 2, 3, 4);
    EXPECT_TRUE(params.hasCrop());
}

} // namespace
