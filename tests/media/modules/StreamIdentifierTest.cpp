#include "media/modules/StreamIdentifier.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

struct EqualityCase {
    const char *name;
    StreamIdentifier a;
    StreamIdentifier b;
    bool equal;
};

class StreamIdentifierEquality : public ::testing::TestWithParam<EqualityCase>
{
};

TEST_P(StreamIdentifierEquality, ComparesAllThreeComponents)
{
    const EqualityCase &c = GetParam();
    EXPECT_EQ(c.a == c.b, c.equal);
    EXPECT_EQ(c.a != c.b, !c.equal);
    EXPECT_EQ(c.b == c.a, c.equal);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StreamIdentifierEquality,
    ::testing::Values(EqualityCase{"DefaultIsAllZero", StreamIdentifier(), StreamIdentifier(0, 0, 0), true},
                      EqualityCase{"InstanceDefaultsToZero", StreamIdentifier(7, 1), StreamIdentifier(7, 1, 0), true},
                      EqualityCase{"StreamDiffers", StreamIdentifier(7, 1), StreamIdentifier(8, 1), false},
                      EqualityCase{"ContextDiffers", StreamIdentifier(7, 1), StreamIdentifier(7, 2), false},
                      EqualityCase{"InstanceDiffers", StreamIdentifier(7, 1, 0), StreamIdentifier(7, 1, 3), false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(StreamIdentifier, ConstructionAccessorsAndContextTests)
{
    StreamIdentifier id;
    EXPECT_EQ(id.streamId(), 0);
    EXPECT_EQ(id.contextId(), 0);
    EXPECT_EQ(id.instance(), 0);
    EXPECT_FALSE(id.hasMainContext());
    EXPECT_FALSE(id.hasSecondContext());

    id.setStreamId(12);
    id.setContextId(1);
    id.setInstance(4);
    EXPECT_TRUE(id.hasMainContext());
    EXPECT_FALSE(id.hasSecondContext());

    StreamIdentifier copy(id);
    EXPECT_EQ(copy, id);
    StreamIdentifier assigned(99, 2);
    EXPECT_TRUE(assigned.hasSecondContext());
    assigned.assign(id);
    EXPECT_EQ(assigned.streamId(), 12);
    EXPECT_EQ(assigned.contextId(), 1);
    EXPECT_EQ(assigned.instance(), 4);
    copy.setInstance(5);
    EXPECT_NE(copy, id); // copies are independent
}

} // namespace
