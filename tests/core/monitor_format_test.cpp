/*
 * Checks FormatText, a printf-like formatter with typed arguments: conversions take arguments from
 * left to right, and anything that cannot be converted is copied to the output unchanged.
 */
#include <gtest/gtest.h>

#include "link/monitor_format.h"

using korvane::FormatText;

TEST(MonitorFormat, PercentSignsThatBeginNoConversionPrintThemselves)
{
    EXPECT_EQ(FormatText("TP = %4.1f %%", {34.5}), "TP = 34.5 %");
    EXPECT_EQ(FormatText("%s = %d [%]", {"Max injection", 125}), "Max injection = 125 [%]");
    EXPECT_EQ(FormatText("TW correction = %4.1f %", {34.5}), "TW correction = 34.5 %");
    EXPECT_EQ(FormatText("%s = %2d %", {"Jet according TPS", 5}), "Jet according TPS =  5 %");
    EXPECT_EQ(FormatText("%", {}), "%");
    // The unknown %q consumes no argument, so the 7 is still there for %d.
    EXPECT_EQ(FormatText("%q%d", {7}), "%q7");
}

TEST(MonitorFormat, WidthsPrecisionAndSigns)
{
    EXPECT_EQ(FormatText("%2d|%2d|%2d", {5, 42, 123}), " 5|42|123");
    EXPECT_EQ(FormatText("%4.1f|%4.1f|%4.1f", {0.0, -5.0, 101.3}), " 0.0|-5.0|101.3");
    EXPECT_EQ(FormatText("%5.3f ", {2.5}), "2.500 ");
    // The sum may miss -5 slightly in floating point; rounding to one decimal hides that, and four
    // characters need no padding.
    EXPECT_EQ(FormatText("%4.1f", {950 * 0.1 - 100}), "-5.0");
    EXPECT_EQ(FormatText("%d", {-10}), "-10");
    EXPECT_EQ(FormatText("%03d|%-3d|", {7, 7}), "007|7  |");
}

TEST(MonitorFormat, TextArgumentsAreNeverReadAsFormats)
{
    // A translated text containing conversions must come out verbatim.
    EXPECT_EQ(FormatText("%s = %d", {"50%s %d %%", 3}), "50%s %d %% = 3");
    // Missing arguments leave the conversion as written instead of reading garbage.
    EXPECT_EQ(FormatText("PC-%d, IGN-%d", {73}), "PC-73, IGN-%d");
}
