// The holder of a device's answer body: a request writes into out(), the
// holder frees the text, and a request made again through the same holder
// never sees the previous answer (a failed request writes nothing).

#include "devices/model/AnswerText.h"

#include <gtest/gtest.h>

#include <cstring>

using TkDevice::AnswerText;

namespace
{

// What a request does with a body it received.
void answerWith(char **slot, const char *text)
{
    *slot = strdup(text);
}

TEST(AnswerText, HoldsWhatTheRequestWrote)
{
    AnswerText answer;
    EXPECT_EQ(answer.get(), nullptr);
    answerWith(answer.out(), "root.Brand.Brand=X");
    ASSERT_NE(answer.get(), nullptr);
    EXPECT_STREQ(answer.get(), "root.Brand.Brand=X");
}

TEST(AnswerText, AnotherRequestStartsFromNoAnswer)
{
    AnswerText answer;
    answerWith(answer.out(), "first");
    char **slot = answer.out(); // a failed request leaves the slot as it finds it
    EXPECT_EQ(*slot, nullptr);
    EXPECT_EQ(answer.get(), nullptr);
    answerWith(answer.out(), "second");
    EXPECT_STREQ(answer.get(), "second");
}

TEST(AnswerText, ResetDropsTheAnswer)
{
    AnswerText answer;
    answerWith(answer.out(), "body");
    answer.reset();
    EXPECT_EQ(answer.get(), nullptr);
    answer.reset(); // nothing held: still fine
    EXPECT_EQ(answer.get(), nullptr);
}

} // namespace
