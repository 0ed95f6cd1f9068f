#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "files/param_file.h"
#include "image/bike_models.h"
#include "image/defaults.h"

using namespace korvane;

namespace {

// The bike code has to be in the image before SetDefaultParameters runs, because that call picks
// the default set by it. activePageOnly is cleared so that a later read isn't limited to the
// sections of one page.
ImageModel wholeDefault(int code)
{
    ImageModel m;
    m.image.setByte(field::bBikeCode, static_cast<uint8_t>(code));
    m.activePageOnly = 0;
    SetDefaultParameters(m);
    return m;
}

const ParamFileVersions kVersions{"DOSTARIN 4.1", "12.03.2007", "10:11:12", "Nov 15 2007", "11:27:30"};

// Stores the text from byte 2700 on and closes it with a zero. The text may have at most 149
// characters, as the zero then lands on 2849, the last byte of the image. Bytes behind the zero
// keep what they held.
void setMemo(ParamImage& img, const std::string& text)
{
    for (size_t i = 0; i < text.size(); ++i)
        img.setByte(2700 + static_cast<int>(i), static_cast<uint8_t>(text[i]));
    img.setByte(2700 + static_cast<int>(text.size()), 0);
}

// Image positions the file never carries (the memo's terminator 2849 aside).
bool neverInFile(int n)
{
    return (n >= 2 && n <= 5) || n == 39 || n == 79 || n == 139 || (n >= 186 && n <= 193) || (n >= 230 && n <= 283) ||
           n == 304 || n == 2607 || n == 2626 || n == 2651 || (n >= 2662 && n <= 2699);
}

const std::set<int> kFlagBytes{1, 58, 59, 62, 63, 66, 98, 107};

// One number as the writer sets it: right-aligned in five columns with a blank behind it, so 11
// becomes three blanks, 11 and a blank. Numbers of up to five digits therefore take six
// characters.
std::string v5(long v)
{
    char buf[24];
    std::snprintf(buf, sizeof buf, "%5ld ", v);
    return buf;
}

// The line of the written file that starts with `heading`, up to its CR LF.
std::string lineOf(const std::string& file, const std::string& heading)
{
    const size_t at = file.find("\r\n" + heading);
    if (at == std::string::npos)
        return {};
    const size_t end = file.find("\r\n", at + 2);
    return file.substr(at + 2, end - at - 2);
}

} // namespace

TEST(ParamFile, EveryDefaultSetSurvivesWriteAndRead)
{
    for (const auto& bike : BikeModelTable) {
        SCOPED_TRACE(int(bike.code));
        ImageModel written = wholeDefault(bike.code);
        setMemo(written.image, "Tuned 3/2007\r\nsecond line");
        const std::string file = WriteTextParamFile(written.image, kVersions);

        // The bytes the file never carries hold what the BIKE section's default set gives them.
        ImageModel again = written;
        SetDefaultParameters(again);
        ImageModel same = written;
        ASSERT_EQ(ReadTextParamFile(file, same), ParamFileRead::Applied);
        for (int n = 0; n < kImageSize; ++n) {
            ASSERT_EQ(same.image.byte(n), (neverInFile(n) ? again : written).image.byte(n)) << "byte " << n;
        }

        // over another bike's set every carried field still comes from the file
        ImageModel other = wholeDefault(bike.code == 4 ? 21 : 4);
        ASSERT_EQ(ReadTextParamFile(file, other), ParamFileRead::Applied);
        for (int n = 0; n < kImageSize; ++n) {
            if (neverInFile(n))
                continue;
            ASSERT_EQ(other.image.byte(n), written.image.byte(n)) << "byte " << n;
        }
    }
}

// Every byte outside the never-carried list comes from the file, with the value written; the
// rest comes from the bike's default set that the BIKE section loads.
TEST(ParamFile, FileCarriesEveryFieldButTheListedOnes)
{
    const int code = 21;
    ImageModel src;
    for (int n = 0; n < kImageSize; ++n)
        src.image.setByte(n, static_cast<uint8_t>((n * 7 + 3) % 256));
    src.image.setByte(field::bBikeCode, code);
    for (int n : kFlagBytes)
        src.image.setByte(n, n % 2 ? 5 : 0); // non-zero flags come back as 1
    const std::string note = "12 kg less\r\n\tno blanks lost inside";
    setMemo(src.image, note);
    const std::string file = WriteTextParamFile(src.image, kVersions);

    ImageModel dst = wholeDefault(4);
    ASSERT_EQ(ReadTextParamFile(file, dst), ParamFileRead::Applied);
    const ImageModel defaults = wholeDefault(code);
    const int memoEnd = 2700 + static_cast<int>(note.size());
    for (int n = 0; n < kImageSize; ++n) {
        int want = src.image.byte(n);
        if (neverInFile(n) || n > memoEnd)
            want = defaults.image.byte(n);
        if (kFlagBytes.count(n))
            want = want ? 1 : 0;
        if (n == 2849)
            want = 0;
        ASSERT_EQ(dst.image.byte(n), want) << "byte " << n;
    }
}

TEST(ParamFile, WrittenTextOfBike11)
{
    ImageModel m = wholeDefault(11);
    ParamImage& img = m.image;
    img.setByte(37, 0);   // signed -100
    img.setByte(34, 0);   // 2500 mV
    img.setByte(63, 0);   // intake servo map written raw x 20
    img.setByte(62, 1);   // exhaust servo map written as stored
    img.setByte(59, 7);   // a non-zero flag is written as 1
    img.setByte(2700, 0); // no note
    const std::string file = WriteTextParamFile(img, kVersions);

    EXPECT_EQ(file.substr(0, 21), "DOSTARIN_KEY    73 \r\n");
    for (size_t i = 0; i < file.size(); ++i)
        if (file[i] == '\n') {
            ASSERT_TRUE(i > 0 && file[i - 1] == '\r') << "bare LF at " << i;
        }

    const std::vector<std::string> order{"BIKE",
                                         "APS_IAPS",
                                         "WATER_TEMP_SENSOR",
                                         "AIR_TEMP_SENSOR",
                                         "INPUTS",
                                         "LIMITER",
                                         "TPS",
                                         "POTENTIOMETER",
                                         "COOLING",
                                         "RPM",
                                         "INTAKE_PORT",
                                         "ADVANCE_MISC",
                                         "RPM_ADV",
                                         "ADVANCE",
                                         "JET1_MISC",
                                         "RPM_JET_1A",
                                         "JET_1A",
                                         "RPM_JET_2A",
                                         "JET_2A",
                                         "RPM_JET_3A",
                                         "JET_3A",
                                         "RPM_JET_4A",
                                         "JET_4A",
                                         "RPM_JET_B",
                                         "JET_B",
                                         "IAP_MISC",
                                         "IAP_IAP",
                                         "RPM_IAP",
                                         "IAP",
                                         "POSITION_A",
                                         "POSITION_B",
                                         "SERVO_IN",
                                         "RPM_SERVO_IN",
                                         "SERVO_IN_VALUE",
                                         "SERVO_EX",
                                         "RPM_SERVO_EX",
                                         "SERVO_EX_VALUE",
                                         "IDLE",
                                         "CHOKE",
                                         "START_INJ",
                                         "INJ_CORR",
                                         "ACCEL",
                                         "ACC_CORR",
                                         "ADVANCE_CORR",
                                         "N2O",
                                         "SPEED_PULSES",
                                         "GEAR",
                                         "GEAR_AUTO",
                                         "GEAR_CORR",
                                         "PILOT_LIGHT",
                                         "CLUTCH",
                                         "DISPLAY",
                                         "TUNING",
                                         "NO_READING",
                                         "VERSIONS",
                                         "MEMO"};
    // keywords in column 1, in this order, and nothing else starts a line with a letter
    std::vector<std::string> found;
    for (size_t at = file.find("\r\n"); at != std::string::npos; at = file.find("\r\n", at + 2)) {
        const size_t s = at + 2;
        if (s < file.size() && file[s] >= 'A' && file[s] <= 'Z' && file.compare(s, 3, "HEX") &&
            file.compare(s, 3, "EXE")) {
            found.push_back(file.substr(s, file.find_first_of(" \r", s) - s));
        }
    }
    EXPECT_EQ(found, order);

    auto b = [&](int n) { return long(img.byte(n)); };
    const std::string c = "\r\n" + std::string(13, ' ');
    EXPECT_EQ(file.substr(21, 2 + 13 + 6 + 15 + 2), "\r\nBIKE         " + v5(11) + c + "\r\n");
    EXPECT_EQ(lineOf(file, "RPM "), "RPM          " + v5(b(36)) + " -100 ");
    EXPECT_EQ(lineOf(file, "TPS "), "TPS          " + v5(b(33) * 10) + " 2500 ");
    EXPECT_EQ(lineOf(file, "WATER_TEMP_SENSOR"), "WATER_TEMP_SENSOR");
    EXPECT_EQ(lineOf(file, "AIR_TEMP_SENSOR"), "AIR_TEMP_SENSOR    ");
    EXPECT_EQ(lineOf(file, "POTENTIOMETER"), "POTENTIOMETER      " + v5(b(75)) + v5(b(76)));
    EXPECT_EQ(lineOf(file, "SERVO_IN "), std::string("SERVO_IN     ") + "    1" + "     0 " + v5(b(61) * 5) +
                                             v5(b(65)) + (b(66) ? "    1 " : "    0 ") + v5(b(77)) + v5(b(78) * 250));
    EXPECT_EQ(lineOf(file, "SERVO_EX "),
              std::string("SERVO_EX     ") + (b(58) ? "    1" : "    0") + "     1 " + v5(b(60) * 5) + v5(b(64)));
    {
        std::string in = "SERVO_IN_VALUE" + c, ex = "SERVO_EX_VALUE" + c;
        for (int i = 0; i < 15; ++i)
            in += v5(b(2450 + i) * 20), ex += v5(b(2300 + i));
        EXPECT_NE(file.find("\r\n" + in + c), std::string::npos);
        EXPECT_NE(file.find("\r\n" + ex + c), std::string::npos);
    }
    EXPECT_EQ(lineOf(file, "N2O"), std::string("N2O          ") + (b(98) ? "    1 " : "    0 "));
    {
        const size_t at = file.find("\r\nN2O");
        const std::string second = lineOf(file.substr(at + 2), std::string(13, ' '));
        EXPECT_EQ(second, std::string(13, ' ') + v5(b(99)) + v5(b(100)) + v5(b(102) * 100) + v5(b(101) * 100) +
                              v5(b(158) + 100) + v5(b(159) + 100));
    }
    EXPECT_EQ(lineOf(file, "TUNING"), "TUNING       " + v5(b(2650)) + v5(b(2655) * 10) + v5(b(2656)) +
                                          v5(img.word(1326)) + v5(b(2654) * 10) + v5(b(2659)) + v5(b(2657) * 10) +
                                          v5(b(2658)) + v5(b(2660)) + v5(b(2661)));
    EXPECT_EQ(lineOf(file, "NO_READING"), std::string("NO_READING   ") + (b(1) ? "    1" : "    0"));
    const std::string tail = "\r\nVERSIONS\r\nHEX  12.03.2007  10:11:12   DOSTARIN 4.1\r\n"
                             "EXE  Nov 15 2007   11:27:30\r\n\r\nMEMO         \r\n";
    ASSERT_GE(file.size(), tail.size());
    EXPECT_EQ(file.substr(file.size() - tail.size()), tail) << "an empty note ends the file";
}

TEST(ParamFile, MapsAreTenLinesOfFifteen)
{
    ImageModel m = wholeDefault(11);
    for (int i = 0; i < 150; ++i)
        m.image.setByte(500 + i, static_cast<uint8_t>(i));
    const std::string file = WriteTextParamFile(m.image, kVersions);
    std::string want = "\r\nADVANCE      ";
    for (int i = 0; i < 150; ++i) {
        want += v5(i);
        if (i % 15 == 14)
            want += "\r\n" + std::string(13, ' ');
    }
    want += "\r\nJET1_MISC";
    EXPECT_NE(file.find(want), std::string::npos);
}

// Files that must leave the model exactly as it was.
TEST(ParamFile, BadFilesAreNotAppliedAtAll)
{
    const ImageModel good = wholeDefault(11);
    ImageModel other = good;
    for (int n = 22; n <= 27; ++n)
        other.image.setByte(n, 1);
    const std::string full = WriteTextParamFile(other.image, kVersions);
    const std::string head = "DOSTARIN_KEY    73 \r\nINPUTS 1 1 1 1 1 1\r\n";
    struct Case {
        const char* name;
        std::string file;
        ParamFileRead want;
    };
    const std::vector<Case> cases{
        {"empty", "", ParamFileRead::KeyNotFound},
        {"no key line", full.substr(21), ParamFileRead::KeyNotFound},
        {"other key", "DOSTARIN_KEX 73\r\nINPUTS 1 1 1 1 1 1", ParamFileRead::KeyNotFound},
        {"version 72", "DOSTARIN_KEY 72\r\nINPUTS 1 1 1 1 1 1", ParamFileRead::KeyNotFound},
        {"key without number", "DOSTARIN_KEY x73 INPUTS 1 1 1 1 1 1", ParamFileRead::KeyNotFound},
        {"key at the end", "INPUTS 1 1 1 1 1 1 DOSTARIN_KEY", ParamFileRead::KeyNotFound},
        {"cut in a map", full.substr(0, full.find("\r\nJET1_MISC") - 40), ParamFileRead::Malformed},
        {"cut after keyword", head + "COOLING", ParamFileRead::Malformed},
        {"text for a number", head + "RPM 12 abc", ParamFileRead::Malformed},
        {"number with junk", head + "COOLING 12x", ParamFileRead::Malformed},
        {"byte over 255", head + "COOLING 256", ParamFileRead::Malformed},
        {"negative byte", head + "COOLING -1", ParamFileRead::Malformed},
        {"huge number", head + "COOLING 99999999999999999999", ParamFileRead::Malformed},
        {"scaled over 255", head + "LIMITER 25600 100 100 100 1", ParamFileRead::Malformed},
        {"signed below -100", head + "RPM 4 -101", ParamFileRead::Malformed},
        {"signed over 155", head + "RPM 4 156", ParamFileRead::Malformed},
        {"TPS below 2500 mV", head + "TPS 500 2400", ParamFileRead::Malformed},
        {"offset below 0", head + "CHOKE 1 2 3 4 99 100 100 100", ParamFileRead::Malformed},
        {"word over 65535", head + "ACC_CORR 1 2 3 65536", ParamFileRead::Malformed},
        {"negative word", head + "ACC_CORR 1 2 -3 4", ParamFileRead::Malformed},
        {"servo map x20 over", head + "SERVO_IN 1 0 0 0 0 0 0 SERVO_IN_VALUE 5120", ParamFileRead::Malformed},
        {"bad section late in the file",
         full.substr(0, full.find("\r\nVERSIONS")) + "\r\nCOOLING 300" + full.substr(full.find("\r\nVERSIONS")),
         ParamFileRead::Malformed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageModel m = good;
        EXPECT_EQ(ReadTextParamFile(c.file, m), c.want);
        EXPECT_EQ(m.image, good.image);
        EXPECT_EQ(m.baseInjMaps, good.baseInjMaps);
    }
}

TEST(ParamFile, ReadingRules)
{
    const ImageModel base = wholeDefault(11);
    std::string map148;
    for (int i = 0; i < 148; ++i)
        map148 += " 0";
    struct Case {
        const char* name;
        std::string body;
        std::vector<std::pair<int, int>> bytes; // position, value afterwards
    };
    const std::vector<Case> cases{
        {"signed -100 and 155",
         "RPM 4 -100 ADVANCE_MISC 3 155 -100 0 +5 10 20",
         {{36, 4}, {37, 0}, {40, 3}, {41, 255}, {42, 0}, {43, 100}, {44, 105}}},
        {"TPS millivolts", "TPS 500 2500", {{33, 50}, {34, 0}}},
        {"scaled values truncate", "LIMITER 1050 1099 100 0 7", {{28, 10}, {29, 10}, {30, 1}, {31, 0}, {32, 7}}},
        {"plus 100", "CHOKE 1 2 3 4 100 355 150 101", {{71, 0}, {72, 255}, {73, 50}, {74, 1}}},
        {"words little-endian", "ACC_CORR 258 0 65535 1", {{2642, 2}, {2643, 1}, {2646, 255}, {2647, 255}}},
        {"tabs, LF and odd spacing",
         "COOLING\t\t97\n\nINPUTS 1\n0 1\t0 1 0",
         {{35, 97}, {22, 1}, {23, 0}, {26, 1}, {27, 0}}},
        {"unknown words between sections", "hello COOLING 90 world 12 INPUTS 1 1 1 1 1 1", {{35, 90}, {27, 1}}},
        {"a section twice: the last wins", "COOLING 90 COOLING 91", {{35, 91}}},
        {"servo flag read first sets the factor",
         "SERVO_IN 1 1 0 0 0 0 0 SERVO_IN_VALUE 200 219" + map148,
         {{63, 1}, {2450, 200}, {2451, 219}}},
        {"servo flag off divides by 20",
         "SERVO_IN 1 0 0 0 0 0 0 SERVO_IN_VALUE 200 219" + map148,
         {{63, 0}, {2450, 10}, {2451, 10}}},
        {"memo starting with digits keeps them",
         "MEMO\r\n  42 kW\r\n",
         {{2700, '4'}, {2701, '2'}, {2702, ' '}, {2703, 'k'}, {2705, '\r'}, {2706, '\n'}, {2707, 0}, {2849, 0}}},
        {"empty memo", "MEMO\r\n", {{2700, 0}, {2849, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageModel m = base;
        m.image.setByte(2849, 9);
        ASSERT_EQ(ReadTextParamFile("junk DOSTARIN_KEY 72 DOSTARIN_KEY    73 \r\n" + c.body, m),
                  ParamFileRead::Applied);
        for (auto [n, v] : c.bytes)
            EXPECT_EQ(m.image.byte(n), v) << "byte " << n;
    }
}

TEST(ParamFile, SectionsBeforeTheValidKeyAreIgnored)
{
    ImageModel m = wholeDefault(11);
    m.image.setByte(35, 80);
    const std::string file = "DOSTARIN_KEY 72\r\nCOOLING 90\r\nDOSTARIN_KEY 73\r\nINPUTS 1 1 1 1 1 1";
    ASSERT_EQ(ReadTextParamFile(file, m), ParamFileRead::Applied);
    EXPECT_EQ(m.image.byte(35), 80);
    EXPECT_EQ(m.image.byte(22), 1);
}

TEST(ParamFile, BikeSectionLoadsThatBikesDefaultsFirst)
{
    const ImageModel bike21 = wholeDefault(21);
    ImageModel m = wholeDefault(4);
    ASSERT_EQ(ReadTextParamFile("DOSTARIN_KEY 73 COOLING 90 BIKE 21 INPUTS 1 1 1 1 1 1", m), ParamFileRead::Applied);
    for (int n = 0; n < kImageSize; ++n) {
        if (n >= 22 && n <= 27)
            continue;
        ASSERT_EQ(m.image.byte(n), bike21.image.byte(n)) << "byte " << n; // COOLING was reset
    }
    EXPECT_EQ(m.image.byte(27), 1);
}

TEST(ParamFile, MemoLengthLimits)
{
    const ImageModel base = wholeDefault(11);
    const std::string exact(149, 'x');
    {
        ImageModel m = base;
        ASSERT_EQ(ReadTextParamFile("DOSTARIN_KEY 73 MEMO\r\n" + exact, m), ParamFileRead::Applied);
        for (int n = 2700; n < 2849; ++n)
            ASSERT_EQ(m.image.byte(n), 'x') << n;
        EXPECT_EQ(m.image.byte(2849), 0);
    }
    {
        // the note is the last section: from its 150th byte on nothing is read
        ImageModel m = base;
        ASSERT_EQ(ReadTextParamFile("DOSTARIN_KEY 73 MEMO\r\n" + exact + " COOLING 91", m), ParamFileRead::Applied);
        EXPECT_EQ(m.image.byte(2848), 'x');
        EXPECT_EQ(m.image.byte(35), base.image.byte(35));
    }
    {
        // the writer stops at 149 bytes even when the image holds no zero before 2849
        ImageModel m = base;
        for (int n = 2700; n < 2850; ++n)
            m.image.setByte(n, 'y');
        const std::string file = WriteTextParamFile(m.image, kVersions);
        EXPECT_EQ(file.substr(file.size() - 164), "MEMO         \r\n" + std::string(149, 'y'));
    }
}

TEST(ParamFile, ActivePageOnly)
{
    const ImageModel base = wholeDefault(11);
    ImageModel src;
    for (int n = 0; n < kImageSize; ++n)
        src.image.setByte(n, static_cast<uint8_t>((n * 13 + 1) % 256));
    for (int n : kFlagBytes)
        src.image.setByte(n, 1);
    src.image.setByte(field::bBikeCode, 21);
    src.image.setByte(field::bInjectionMode, 0);
    setMemo(src.image, "RPM 1 2 ADVANCE_MISC 9 9 9 9 9 9 9 x");
    const std::string file = WriteTextParamFile(src.image, kVersions);

    auto changed = [&](const ImageModel& m) {
        std::set<int> s;
        for (int n = 0; n < kImageSize; ++n)
            if (m.image.byte(n) != base.image.byte(n))
                s.insert(n);
        return s;
    };
    {
        // page 0: INPUTS, LIMITER, COOLING, RPM, INTAKE_PORT and the note; never BIKE or NO_READING
        ImageModel m = base;
        m.activePageOnly = 1;
        m.currentPage = 0;
        ASSERT_EQ(ReadTextParamFile(file, m), ParamFileRead::Applied);
        std::set<int> allowed;
        for (int n : {22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 35, 36, 37, 38})
            allowed.insert(n);
        for (int n = 2700; n < 2850; ++n)
            allowed.insert(n);
        for (int n : changed(m))
            EXPECT_TRUE(allowed.count(n)) << "byte " << n;
        for (int n : {22, 27, 32, 35, 36, 37, 38})
            EXPECT_EQ(m.image.byte(n), src.image.byte(n)) << n;
        EXPECT_EQ(m.image.byte(2700), 'R');
        EXPECT_EQ(m.image.byte(0), base.image.byte(0));
        EXPECT_EQ(m.image.byte(1), base.image.byte(1));
    }
    {
        // page 1: the advance sections only; the words of a note that is not taken stay text
        ImageModel m = base;
        m.activePageOnly = 1;
        m.currentPage = 1;
        ASSERT_EQ(ReadTextParamFile(file, m), ParamFileRead::Applied);
        for (int n : changed(m))
            EXPECT_TRUE((n >= 40 && n <= 46) || (n >= 365 && n <= 379) || (n >= 500 && n < 650)) << n;
        EXPECT_EQ(m.image.byte(41), src.image.byte(41));
        EXPECT_EQ(m.image.byte(600), src.image.byte(600));
    }
    for (int mode : {0, 1}) {
        // Inj-2A: taken in separate mode, not in coupled mode
        SCOPED_TRACE(mode);
        ImageModel m = base;
        m.image.setByte(field::bInjectionMode, static_cast<uint8_t>(mode));
        m.activePageOnly = 1;
        m.currentPage = 3;
        ASSERT_EQ(ReadTextParamFile(file, m), ParamFileRead::Applied);
        ImageModel before = base;
        before.image.setByte(field::bInjectionMode, static_cast<uint8_t>(mode));
        if (mode == 1) {
            EXPECT_EQ(m.image, before.image);
        } else {
            for (int n = 395; n <= 409; ++n)
                EXPECT_EQ(m.image.byte(n), src.image.byte(n)) << n;
            for (int n = 950; n < 1250; ++n)
                EXPECT_EQ(m.image.byte(n), src.image.byte(n)) << n;
        }
    }
    {
        // a section of another page is not read at all, so its numbers cannot refuse the file
        ImageModel m = base;
        m.activePageOnly = 1;
        m.currentPage = 0;
        EXPECT_EQ(ReadTextParamFile("DOSTARIN_KEY 73 COOLING 90 JET_B 1 2 x SERVO_IN_VALUE 5100", m),
                  ParamFileRead::Applied);
        EXPECT_EQ(m.image.byte(35), 90);
    }
}

namespace {

struct Span {
    int from, to; // image bytes, inclusive
};

// The image bytes each page's sections carry, from the section table of the file (words as
// their two bytes). Page 0 also takes the note, checked apart.
const std::vector<std::vector<Span>> kPageBytes{
    /* 0 */ {{22, 27}, {28, 32}, {35, 35}, {36, 37}, {38, 38}},
    /* 1 */ {{40, 46}, {365, 379}, {500, 649}},
    /* 2 */ {{47, 51}, {380, 394}, {650, 949}},
    /* 3 */ {{395, 409}, {950, 1249}},
    /* 4 */ {{410, 424}, {1250, 1549}},
    /* 5 */ {{425, 439}, {1550, 1849}},
    /* 6 */ {{440, 454}, {1850, 1999}},
    /* 7 */ {{52, 55}, {284, 303}, {455, 469}, {2000, 2299}},
    /* 8 */ {{56, 57}, {305, 364}},
    /* 9 */ {{67, 74}, {80, 97}, {2642, 2649}},
    /* 10 */ {{6, 21}, {194, 229}, {33, 34}, {75, 76}},
    /* 11 */ {{59, 59}, {61, 61}, {63, 63}, {65, 66}, {77, 78}, {485, 499}, {2450, 2599}},
    /* 12 */ {{58, 58}, {60, 60}, {62, 62}, {64, 64}, {470, 484}, {2300, 2449}},
    /* 13 */ {{2600, 2606}, {2608, 2625}, {2627, 2641}},
    /* 14 */ {{98, 106}, {158, 159}},
    /* 15 */ {{107, 135}},
    /* 16 */ {{136, 138}, {140, 153}, {154, 157}, {160, 185}},
    /* 17 */ {{2650, 2650}, {2652, 2661}},
    /* 18 */ {},
};

bool onPage(int page, int n)
{
    for (const Span& s : kPageBytes[static_cast<size_t>(page)])
        if (n >= s.from && n <= s.to)
            return true;
    return false;
}

// An image of arbitrary bytes the writer can carry: flags 0 or 1, a note of its own.
ImageModel arbitraryImage(unsigned seed, uint8_t exhaustFlag, uint8_t intakeFlag, const char* memo)
{
    ImageModel m;
    unsigned x = seed;
    for (int n = 0; n < kImageSize; ++n) {
        x = x * 1103515245u + 12345u;
        m.image.setByte(n, static_cast<uint8_t>(x >> 16));
    }
    for (int n : kFlagBytes)
        m.image.setByte(n, static_cast<uint8_t>(n & 1));
    m.image.setByte(62, exhaustFlag);
    m.image.setByte(63, intakeFlag);
    m.image.setByte(field::bInjectionMode, 0);
    setMemo(m.image, memo);
    return m;
}

} // namespace

// Open for actual page takes exactly the page's fields of any file the program wrote, whatever the
// servo flags of the file and of the image it goes into.
TEST(ParamFile, EveryPageOfAWrittenFileOpensIntoAnyImage)
{
    for (int fileFlags : {0, 1}) {
        const ImageModel src = arbitraryImage(7u + fileFlags, uint8_t(fileFlags), uint8_t(fileFlags), "from the file");
        const std::string file = WriteTextParamFile(src.image, kVersions);
        for (auto [ex, in] : {std::pair{0, 0}, {1, 1}, {0, 1}}) {
            ImageModel cur = arbitraryImage(99u, uint8_t(ex), uint8_t(in), "current note");
            cur.image.setByte(field::bInjectionMode, 2);
            for (int page = 0; page <= 18; ++page) {
                SCOPED_TRACE(testing::Message()
                             << "file flags " << fileFlags << ", image flags " << ex << "/" << in << ", page " << page);
                ImageModel m = cur;
                m.activePageOnly = 1;
                m.currentPage = page;
                ParamFileFault fault;
                ASSERT_EQ(ReadTextParamFile(file, m, &fault), ParamFileRead::Applied)
                    << fault.section << " line " << fault.line;
                for (int n = 0; n < 2700; ++n) {
                    const int want = onPage(page, n) ? src.image.byte(n) : cur.image.byte(n);
                    ASSERT_EQ(m.image.byte(n), want) << "byte " << n;
                }
                // the note with its zero on page 0; the bytes after that zero keep their values
                const int noteEnd = page == 0 ? 2700 + 13 : 2699; // "from the file" and its zero
                for (int n = 2700; n < 2849; ++n)
                    ASSERT_EQ(m.image.byte(n), (n <= noteEnd ? src : cur).image.byte(n)) << "byte " << n;
            }
        }
    }
}

// Files as a tuner's editor leaves them: what opens, what is refused and why.
TEST(ParamFile, HandEditedFiles)
{
    const ImageModel base = wholeDefault(11);
    ImageModel src = base;
    src.image.setByte(35, 91);
    setMemo(src.image, "carb sync done");
    const std::string file = WriteTextParamFile(src.image, kVersions);
    auto cutAt = [&](const std::string& f, const std::string& heading) { return f.find("\r\n" + heading); };
    auto replaceAll = [](std::string s, const std::string& a, const std::string& b) {
        for (size_t p = s.find(a); p != std::string::npos; p = s.find(a, p + b.size()))
            s.replace(p, a.size(), b);
        return s;
    };
    // the COOLING section moved to just before VERSIONS
    const std::string coolingLine = "\r\n" + lineOf(file, "COOLING");
    std::string moved = replaceAll(file, coolingLine, "");
    moved.insert(cutAt(moved, "VERSIONS"), coolingLine);
    // a note of n bytes full of keywords
    auto memoOf = [](size_t n) {
        std::string memo;
        while (memo.size() < n)
            memo += "IDLE 5 COOLING 12 BIKE 4 MEMO x ";
        memo.resize(n);
        return memo;
    };
    auto withMemo = [&](size_t n) { return file.substr(0, file.size() - 14) + memoOf(n); }; // for "carb sync done"
    auto linesBefore = [](const std::string& f, size_t at) {
        return 1 + static_cast<int>(std::count(f.begin(), f.begin() + static_cast<long>(at), '\n'));
    };
    const size_t coolingAt = cutAt(file, "COOLING") + 2;
    std::string outOfRange = file;
    outOfRange.replace(coolingAt + 13, 6, "  300 ");
    const size_t displayAt = cutAt(file, "DISPLAY") + 2;
    std::string flagOfFive = file;
    flagOfFive.replace(displayAt + 13, 5, "    5");
    std::string cut = file.substr(0, cutAt(file, "JET_1A") + 2 + 13 + 6 * 40 + 3); // "  " of a number
    // the VERSIONS section, with stamps full of keywords, moved to just after the key line
    auto versionsFirst = [&](const ParamFileVersions& v) {
        const std::string f = WriteTextParamFile(src.image, v);
        const size_t from = cutAt(f, "VERSIONS"), to = cutAt(f, "MEMO");
        const size_t keyEnd = f.find("\r\n");
        return f.substr(0, keyEnd) + f.substr(from, to - from) + f.substr(keyEnd, from - keyEnd) + f.substr(to);
    };
    const ParamFileVersions keywordStamps{"KOR IDLE GEAR", "TPS 2", "MEMO", "BIKE 4", "x"};

    struct Case {
        const char* name;
        std::string text;
        ParamFileRead want;
        std::string memo;         // the note afterwards, when opened
        std::string faultSection; // when refused
        int faultLine = 0;
        int cooling = 91; // byte 35 afterwards, when opened
    };
    const std::vector<Case> cases{
        {"LF only", replaceAll(file, "\r\n", "\n"), ParamFileRead::Applied, "carb sync done", {}, 0},
        {"trailing blanks", replaceAll(file, "\r\n", "   \t\r\n"), ParamFileRead::Applied, "carb sync done", {}, 0},
        {"sections in another order", moved, ParamFileRead::Applied, "carb sync done", {}, 0},
        {"a section twice: the later wins",
         file.substr(0, cutAt(file, "VERSIONS")) + "\r\nCOOLING 91" + file.substr(cutAt(file, "VERSIONS")),
         ParamFileRead::Applied,
         "carb sync done",
         {},
         0},
        {"words between sections",
         replaceAll(file, "\r\nCOOLING", "\r\nsee below\r\nCOOLING"),
         ParamFileRead::Applied,
         "carb sync done",
         {},
         0},
        {"leading byte-order mark", "\xEF\xBB\xBF" + file, ParamFileRead::Applied, "carb sync done", {}, 0},
        {"memo of 149 bytes", withMemo(149), ParamFileRead::Applied, memoOf(149), {}, 0},
        {"memo of 150 bytes", withMemo(150), ParamFileRead::Applied, memoOf(149), {}, 0},
        {"memo of 400 bytes", withMemo(400), ParamFileRead::Applied, memoOf(149), {}, 0},
        {"unit name with keywords",
         WriteTextParamFile(src.image, {"KOR IDLE GEAR", "TPS 2", "MEMO", "BIKE 4", "x"}),
         ParamFileRead::Applied,
         "carb sync done",
         {},
         0},
        {"CR only", replaceAll(file, "\r\n", "\r"), ParamFileRead::Applied, "carb sync done", {}, 0},
        {"versions before the other sections",
         versionsFirst(keywordStamps),
         ParamFileRead::Applied,
         "carb sync done",
         {},
         0},
        {"versions first, LF only",
         replaceAll(versionsFirst(keywordStamps), "\r\n", "\n"),
         ParamFileRead::Applied,
         "carb sync done",
         {},
         0},
        {"versions first, CR only",
         replaceAll(versionsFirst(keywordStamps), "\r\n", "\r"),
         ParamFileRead::Applied,
         "carb sync done",
         {},
         0},
        {"unit stamps with line breaks",
         WriteTextParamFile(src.image, {"KOR\r\nBIKE 4", "\nIDLE 5", "\rTPS 2", "\r\nMEMO", "x"}),
         ParamFileRead::Applied,
         "carb sync done",
         {},
         0},
        // only the writer's two lines are passed over: what follows them is read again
        {"no program stamp after the unit's",
         replaceAll(file, "\r\nEXE  Nov 15 2007   11:27:30", "\r\nCOOLING 92"),
         ParamFileRead::Applied,
         "carb sync done",
         {},
         0,
         92},
        {"a section in place of the stamps",
         replaceAll(file, "\r\nHEX  ", "\r\nCOOLING 92 HEX "),
         ParamFileRead::Applied,
         "carb sync done",
         {},
         0,
         92},
        {"words after VERSIONS on its line",
         replaceAll(file, "VERSIONS\r\n", "VERSIONS COOLING 92\r\n"),
         ParamFileRead::Applied,
         "carb sync done",
         {},
         0,
         92},
        {"number cut off at the end", cut, ParamFileRead::Malformed, "", "JET_1A", linesBefore(cut, cut.size() - 3)},
        {"number out of range", outOfRange, ParamFileRead::Malformed, "", "COOLING", linesBefore(file, coolingAt)},
        {"number out of range, LF only", replaceAll(outOfRange, "\r\n", "\n"), ParamFileRead::Malformed, "", "COOLING",
         linesBefore(file, coolingAt)},
        {"number out of range, CR only", replaceAll(outOfRange, "\r\n", "\r"), ParamFileRead::Malformed, "", "COOLING",
         linesBefore(file, coolingAt)},
        {"number out of range after the versions, CR only",
         replaceAll(replaceAll(file, "\r\nMEMO", "\r\nCOOLING 300\r\nMEMO"), "\r\n", "\r"), ParamFileRead::Malformed,
         "", "COOLING", linesBefore(file, cutAt(file, "MEMO") + 2)},
        {"flag other than 0 or 1", flagOfFive, ParamFileRead::Malformed, "", "DISPLAY", linesBefore(file, displayAt)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageModel m = base;
        ParamFileFault fault;
        const ParamFileRead got = ReadTextParamFile(c.text, m, &fault);
        EXPECT_EQ(got, c.want) << fault.section << " line " << fault.line;
        if (got != c.want)
            continue;
        if (c.want == ParamFileRead::Applied) {
            int firstDifferent = -1;
            for (int n = 2699; n >= 0; --n)
                if (m.image.byte(n) != (n == 35 ? c.cooling : src.image.byte(n)))
                    firstDifferent = n;
            EXPECT_EQ(firstDifferent, -1) << "nothing but the note differs from the written image";
            std::string memo;
            for (int n = 2700; n < 2849 && m.image.byte(n); ++n)
                memo += static_cast<char>(m.image.byte(n));
            EXPECT_EQ(memo, c.memo);
            EXPECT_EQ(m.image.byte(2849), 0);
        } else {
            EXPECT_EQ(m.image, base.image);
            EXPECT_EQ(fault.section, c.faultSection);
            EXPECT_EQ(fault.line, c.faultLine);
        }
    }
    // a note moved before other sections takes its 149 bytes, and the file ends with it
    {
        ImageModel m = base;
        const std::string memoFirst = "DOSTARIN_KEY    73 \r\n\r\nMEMO\r\nearly note\r\nCOOLING 92\r\nBIKE 4\r\n";
        ASSERT_EQ(ReadTextParamFile(memoFirst, m), ParamFileRead::Applied);
        std::string memo;
        for (int n = 2700; n < 2849 && m.image.byte(n); ++n)
            memo += static_cast<char>(m.image.byte(n));
        EXPECT_EQ(memo, "early note\r\nCOOLING 92\r\nBIKE 4\r\n");
        EXPECT_EQ(m.image.byte(35), base.image.byte(35));
        EXPECT_EQ(m.image.byte(0), 11);
    }

    // far too large to be a parameter file: refused as a whole, before any reading
    ImageModel m = base;
    ParamFileFault fault{"x", 9};
    EXPECT_EQ(ReadTextParamFile(file + std::string(kMaxParamFileBytes, ' '), m, &fault), ParamFileRead::Malformed);
    EXPECT_EQ(fault.section, "");
    EXPECT_EQ(fault.line, 0);
    EXPECT_EQ(m.image, base.image);

    // the limit is 64 KiB: a file of exactly that size still opens, one byte more does not
    const size_t keyLine = file.find("\r\n") + 2;
    std::string padded = file;
    padded.insert(keyLine, std::string(64 * 1024 - file.size(), ' '));
    ASSERT_EQ(padded.size(), 65536u);
    m = base;
    EXPECT_EQ(ReadTextParamFile(padded, m), ParamFileRead::Applied);
    EXPECT_EQ(m.image.byte(35), 91);
    padded.insert(keyLine, " ");
    m = base;
    EXPECT_EQ(ReadTextParamFile(padded, m), ParamFileRead::Malformed);
    EXPECT_EQ(m.image, base.image);
}
