/*
 * Builds the default files of the 54 bike codes in memory and checks them from three sides: read
 * back and searched for known sections, compared with a run from a blank model, and passed through
 * the batch comparison. The position in the returned list is the bike code, which the tests use as
 * an index, so the size is asserted before the loops that depend on it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "files/batch.h"
#include "files/param_file.h"
#include "image/bike_models.h"
#include "image/defaults.h"

using namespace korvane;

namespace {

const ParamFileVersions kVersions{"unit", "01.02.2003", "04:05", "Dec 21 2026", "09:40:00"};

// Searches by the code field, so the order of the table does not matter. An unknown code gives an
// empty string, which the first test rejects before it builds a path from the name.
std::string nameOfCode(int code)
{
    const auto it = std::find_if(BikeModelTable.begin(), BikeModelTable.end(),
                                 [code](const BikeModelEntry& e) { return e.code == code; });
    return it == BikeModelTable.end() ? std::string() : std::string(it->text);
}

} // namespace

TEST(FilesBatchSave, OneFilePerBikeCodeHoldingItsValidatedDefaultSet)
{
    const ImageModel start;
    const auto files = DefaultSetFiles(start, kVersions, 0, 0, 0);
    ASSERT_EQ(files.size(), 54u);
    for (int c = 0; c < 54; ++c) {
        SCOPED_TRACE(c);
        ASSERT_FALSE(nameOfCode(c).empty());
        EXPECT_EQ(files[c].path, "new_ign/" + nameOfCode(c) + ".ign");
        // The file reads back as that bike.
        ImageModel back;
        ASSERT_EQ(ReadTextParamFile(files[c].content, back), ParamFileRead::Applied);
        EXPECT_EQ(back.image.byte(field::bBikeCode), c);
    }
    // A few sections of two bikes' default sets, as the default tables and the file layout give
    // them: key, bike, TPS millivolts, limiters, cooling light, advance RPM axis, acceleration
    // corrections.
    auto has = [](const std::string& file, const std::string& text) { return file.find(text) != std::string::npos; };
    const std::string& bike11 = files[11].content;
    EXPECT_EQ(bike11.rfind("DOSTARIN_KEY    73 \r\n", 0), 0u);
    EXPECT_TRUE(has(bike11, "\r\nBIKE            11 \r\n             \r\n"));
    // The leading line end ties the keyword to the start of a line. The keyword takes 13 columns
    // and each number is right-aligned in 5 with a blank after it, so 1100 ends in column 18 and
    // 4300 in column 24.
    EXPECT_TRUE(has(bike11, "\r\nTPS           1100  4300 \r\n"));
    EXPECT_TRUE(has(bike11, "\r\nLIMITER      10000 14000 14300 14300    20 \r\n"));
    EXPECT_TRUE(has(bike11, "\r\nCOOLING        100 \r\n"));
    EXPECT_TRUE(has(bike11, "\r\nRPM_ADV       1000  2000  3000  4000  6000  7000  8000  9000 10000 11000 12000 13000 "
                            "14000 15000 16000 \r\n"));
    EXPECT_TRUE(has(bike11, "\r\nACC_CORR         0     0    50    60 \r\n"));
    const std::string& bike53 = files[53].content;
    EXPECT_TRUE(has(bike53, "\r\nBIKE            53 \r\n"));
    EXPECT_TRUE(has(bike53, "\r\nTPS            590  4120 \r\n"));
    EXPECT_TRUE(has(bike53, "\r\nLIMITER       7000 "));
    EXPECT_TRUE(has(bike53, "\r\nRPM_ADV        500  1100  2000  3000  4000  5000  6000  7000  8000  9000 10000 11000 "
                            "12000 13000 14000 \r\n"));

    // Inner and trailing blanks of a model name stay in its file name.
    EXPECT_NE(
        std::find_if(files.begin(), files.end(),
                     [](const DefaultSetFile& f) { return f.path == "new_ign/Honda CBR 1100 XX               .ign"; }),
        files.end());
}

TEST(FilesBatchSave, LeavesTheModelAloneAndIgnoresAPageOnlyDefault)
{
    ImageModel live;
    live.image.setByte(field::bBikeCode, 22);
    SetDefaultParameters(live);
    // XOR with a nonzero value changes the byte whatever the default was, so the edit is real for
    // any default table.
    live.image.setByte(100, static_cast<uint8_t>(live.image.byte(100) ^ 0x5A)); // an unsaved edit
    live.currentPage = 7;
    live.activePageOnly = 1; // as after New for the active page
    const ImageModel before = live;

    const auto files = DefaultSetFiles(live, kVersions, 0, 0, 0);

    EXPECT_EQ(live.image.bytes, before.image.bytes);
    EXPECT_EQ(live.currentPage, 7);
    EXPECT_EQ(live.activePageOnly, 1);
    EXPECT_EQ(live.baseInjMaps, before.baseInjMaps);
    EXPECT_EQ(live.chokeModel, before.chokeModel);
    // The files are the bikes' own default sets, whatever the window's image holds.
    const auto fresh = DefaultSetFiles(ImageModel{}, kVersions, 0, 0, 0);
    ASSERT_EQ(files.size(), 54u);
    for (int c = 0; c < 54; ++c)
        EXPECT_EQ(files[c].content, fresh[c].content) << c;
}

TEST(FilesBatchSave, FreshSetComparedWithItselfGivesOnlyHeaders)
{
    const auto files = DefaultSetFiles(ImageModel{}, kVersions, 0, 0, 0);
    std::vector<std::string> names;
    for (int c = 0; c < 54; ++c)
        names.push_back(nameOfCode(c));
    // Stands in for the disk. The comparison asks for a bike under new_ign_old/ and under
    // new_ign/; both are mapped to the same generated file by replacing the part up to the first
    // slash, so old and new text are equal.
    const auto read = [&files](const std::string& path) -> std::optional<std::string> {
        const std::string asNew = "new_ign/" + path.substr(path.find('/') + 1);
        for (const auto& f : files)
            if (f.path == asNew)
                return f.content;
        // No content counts as a file that cannot be opened, which adds a message to the report. A
        // name that differs between the table and the generated paths therefore fails the
        // comparison below.
        return std::nullopt;
    };
    std::string expected;
    for (const auto& n : names)
        expected += std::string(54, '-') + "   " + n + "\r\n";
    EXPECT_EQ(CompareAllReport(names, read), expected);
}
