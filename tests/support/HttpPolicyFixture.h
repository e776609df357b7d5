#pragma once
// A fixture for tests that change the process-wide HTTP security policy: the
// table is emptied again after each test.
#include <gtest/gtest.h>

namespace HttpTest
{

class PolicyTest : public ::testing::Test
{
protected:
    void TearDown() override;
};

} // namespace HttpTest
