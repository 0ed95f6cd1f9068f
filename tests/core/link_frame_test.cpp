/*
 * Checks how request frames are built from the parameter image and how the unit's identification
 * block is turned into text. A frame has the command in byte 0, the payload in bytes 1 to 150 and
 * the check byte in byte 151. The builders fill these from a ParamImage, FrameIsGood tests the
 * result, and DecodeUnitIdBlock works on the payload alone, without command or check byte.
 */
#include <gtest/gtest.h>

#include "link/unit_frame.h"

using namespace korvane;

namespace {

// Both ends are included, so 1 to 150 covers the payload and leaves out the check byte.
bool AllZero(const UnitFrame& f, int from, int to)
{
    for (int i = from; i <= to; ++i)
        if (f[static_cast<size_t>(i)] != 0)
            return false;
    return true;
}

} // namespace

TEST(UnitFrame, IdentificationRequestsCarryZerosAndTheirCheckBytes)
{
    ParamImage image;
    image.bytes.fill(0x5A); // must not leak into a block 0 request
    const UnitFrame read0 = BuildBlockRequest(0x40, false, image);
    const UnitFrame write0 = BuildBlockRequest(0x00, false, image);
    EXPECT_EQ(read0[0], 0x40);
    EXPECT_TRUE(AllZero(read0, 1, 150));
    // With a zero payload the check byte is the command XOR 0xFF: 0x40 gives 0xBF, and 0x00 gives
    // 0xFF.
    EXPECT_EQ(read0[151], 0xBF);
    EXPECT_EQ(write0[0], 0x00);
    EXPECT_TRUE(AllZero(write0, 1, 150));
    EXPECT_EQ(write0[151], 0xFF);
}

TEST(UnitFrame, MonitorRequestIdleAndWithLiveTuning)
{
    ParamImage image;
    image.setByte(2650, 7);
    image.setByte(2651, 0xEE); // not part of the payload
    image.setWord(1326, 0x1234);
    for (int i = 0; i < 8; ++i)
        image.setByte(2654 + i, static_cast<uint8_t>(0xA0 + i));
    // Marks the first byte behind the eight copied ones, 2654 to 2661. If it leaked, it would show
    // in frame byte 14, which must be zero.
    image.setByte(2662, 0xEE);

    const UnitFrame idle = BuildMonitorRequest(false, image);
    EXPECT_EQ(idle[0], 0x30);
    EXPECT_TRUE(AllZero(idle, 1, 150));
    EXPECT_EQ(idle[151], 0xCF);

    const UnitFrame tune = BuildMonitorRequest(true, image);
    // Byte 1 is 1 while tuning. Image byte 2650 lands in byte 2, byte 3 stays 0 despite the 0xEE
    // in 2651, and the word 0x1234 goes out low byte first.
    const uint8_t expected[14] = {0x30, 1, 7, 0, 0x34, 0x12, 0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7};
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(tune[static_cast<size_t>(i)], expected[i]) << "byte " << i;
    EXPECT_TRUE(AllZero(tune, 14, 150));
    EXPECT_TRUE(FrameIsGood(tune.data()));
}

TEST(UnitFrame, BlockRequestCarriesImageBlockExceptInRead)
{
    ParamImage image;
    // The pattern makes a wrong offset visible: neighbours differ by 7, and bytes one block apart
    // by 150 * 7 = 1050, which is 26 modulo 256.
    for (int i = 0; i < kImageSize; ++i)
        image.setByte(i, static_cast<uint8_t>(i * 7 + 3));
    // Command 0x45 addresses block 5. Blocks count from 1 in the image, so it starts at (5 - 1) *
    // 150 = 600.
    const UnitFrame verify5 = BuildBlockRequest(0x45, false, image);
    for (int i = 1; i <= 150; ++i)
        ASSERT_EQ(verify5[static_cast<size_t>(i)], image.byte(600 + i - 1)) << "byte " << i;
    EXPECT_TRUE(FrameIsGood(verify5.data()));

    // The command byte is the same as for the verify above; only the flag decides that the payload
    // stays zero.
    const UnitFrame read5 = BuildBlockRequest(0x45, true, image);
    EXPECT_TRUE(AllZero(read5, 1, 150));
    EXPECT_EQ(read5[151], 0x45 ^ 0xFF);

    // 0x13 is block 19, which covers (19 - 1) * 150 = 2700 up to 2849.
    const UnitFrame write19 = BuildBlockRequest(0x13, false, image);
    EXPECT_EQ(write19[1], image.byte(2700));
    EXPECT_EQ(write19[150], image.byte(2849));
}

TEST(UnitFrame, AnySingleFlippedBitFailsTheCheck)
{
    ParamImage image;
    for (int i = 0; i < kImageSize; ++i)
        image.setByte(i, static_cast<uint8_t>(i));
    const UnitFrame good = BuildBlockRequest(0x47, false, image);
    ASSERT_TRUE(FrameIsGood(good.data()));
    for (int byte = 0; byte < kFrameSize; ++byte)
        for (int bit = 0; bit < 8; ++bit) {
            // A fresh copy each time keeps the damage to exactly one bit, in the command, payload
            // or check byte.
            UnitFrame f = good;
            f[static_cast<size_t>(byte)] ^= static_cast<uint8_t>(1 << bit);
            ASSERT_FALSE(FrameIsGood(f.data())) << "byte " << byte << " bit " << bit;
        }
}

TEST(UnitFrame, DecodeUnitIdBlock)
{
    struct Case {
        const char* what;
        uint8_t day, month, year, hour, minute;
        const char* date;
        const char* time;
    };
    // Day and known months are padded with a blank, hour and minute with a zero, and the year
    // counts from 2000. A month code that matches no month shows as "00".
    const Case cases[] = {
        {"single-digit day and month", 5, 32, 7, 9, 5, " 5. 3.2007", "09:05"},
        {"two-digit month", 21, 51, 12, 23, 59, "21.11.2012", "23:59"},
        {"December", 10, 12, 0, 0, 0, "10.12.2000", "00:00"},
        {"month code 0", 5, 0, 7, 9, 5, " 5.00.2007", "09:05"},
        {"unknown month code", 5, 200, 7, 9, 5, " 5.00.2007", "09:05"},
    };
    for (const Case& c : cases) {
        // Bytes from 16 on stay zero, so there is no stored name and the result is built from
        // three type characters and a two-digit number: "ABC" and 7 give "ABC07".
        std::array<uint8_t, kFrameData> id{};
        id[0] = 'A';
        id[1] = 'B';
        id[2] = 'C';
        id[3] = 7;
        id[4] = c.day;
        id[5] = c.month;
        id[6] = c.year;
        id[7] = c.hour;
        id[8] = c.minute;
        const UnitIdTexts t = DecodeUnitIdBlock(id);
        EXPECT_EQ(t.name, "ABC07") << c.what;
        EXPECT_EQ(t.date, c.date) << c.what;
        EXPECT_EQ(t.time, c.time) << c.what;
    }
}

TEST(UnitFrame, DecodeUnitIdBlockMonthCodes)
{
    // Each code is the sum of the letters of the English month name, modulo 256.
    const std::pair<uint8_t, const char*> months[] = {{25, " 1"}, {13, " 2"}, {32, " 3"}, {35, " 4"}, {39, " 5"},
                                                      {45, " 6"}, {43, " 7"}, {29, " 8"}, {40, " 9"}, {38, "10"},
                                                      {51, "11"}, {12, "12"}, {1, "00"}};
    // The sums run over the first three letters: "Jan" is 74 + 97 + 110 = 281, and 281 - 256 = 25.
    for (const auto& [code, shown] : months) {
        std::array<uint8_t, kFrameData> id{};
        id[4] = 17;
        id[5] = code;
        id[6] = 9;
        EXPECT_EQ(DecodeUnitIdBlock(id).date, std::string("17.") + shown + ".2009") << int(code);
    }
}

TEST(UnitFrame, DecodeUnitIdBlockName)
{
    // A text from byte 16 on takes precedence over the type characters "ABC" set here.
    std::array<uint8_t, kFrameData> id{};
    id[0] = 'A';
    id[1] = 'B';
    id[2] = 'C';
    const std::string name = "Ducati 996";
    for (size_t i = 0; i < name.size(); ++i)
        id[16 + i] = static_cast<uint8_t>(name[i]);
    id[40] = 'X'; // after the terminating zero: not part of the name
    EXPECT_EQ(DecodeUnitIdBlock(id).name, name);

    // 30 characters and no zero: exactly those, nothing of byte 46 on.
    for (int i = 0; i < 30; ++i)
        id[static_cast<size_t>(16 + i)] = static_cast<uint8_t>('a' + i % 26);
    id[46] = 'Z';
    EXPECT_EQ(DecodeUnitIdBlock(id).name, "abcdefghijklmnopqrstuvwxyzabcd");
}

TEST(UnitFrame, DecodeUnitIdBlockTypeWithZeroBytes)
{
    // A unit with blank type characters: the name is text without any zero in it.
    std::array<uint8_t, kFrameData> id{};
    id[0] = 'K';
    id[2] = 'R';
    id[3] = 7;
    const std::string name = DecodeUnitIdBlock(id).name;
    EXPECT_EQ(name.find('\0'), std::string::npos);
    // The zero in byte 1 ends the type, so the 'R' behind it is dropped rather than moved up to
    // give "KR07".
    EXPECT_EQ(name, "K07");
    id[0] = 0;
    EXPECT_EQ(DecodeUnitIdBlock(id).name, "07");
}
