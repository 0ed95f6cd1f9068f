/*
 * Links the core library and checks that coreAnchor() returns 0.
 */
#include <gtest/gtest.h>
namespace korvane { int coreAnchor(); }
TEST(CoreLibrary, Links) { EXPECT_EQ(korvane::coreAnchor(), 0); }
