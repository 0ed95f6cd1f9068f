/*
 * Checks the batch that makes one default parameter file for each of 54 bike codes. expectedFile()
 * repeats the work for a single code on a copy of the start model, and its text must equal the
 * batch's entry. The files stay in memory as path and content, and the last test feeds them to the
 * comparison report through a lambda instead of a disk reader.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "files/batch.h"
#include "files/param_file.h"
#include "image/bike_models.h"
#include "image/defaults.h"
#include "image/validation.h"

using namespace korvane;

namespace {

// Both sides write these same fixed strings, so whole file texts can be compared.
const ParamFileVersions kVersions{"unit", "01.02.2003", "04:05", "Dec 21 2026", "09:40:00"};

// The validated default set of one bike, made from the starting model on its own.
std::string expectedFile(const ImageModel& start, int code)
{
    ImageModel m = start;
    // Clearing the page state before the defaults are set keeps a page-only start model from
    // narrowing the expected set.
    m.activePageOnly = 0;
    m.currentPage = 0;
    m.image.setByte(field::bBikeCode, static_cast<uint8_t>(code));
    SetDefaultParameters(m);
    // These zeros match the three passed to DefaultSetFiles in the tests.
    uint8_t lang = 0, port = 0, autoPort = 0;
    CheckParamLimits(m, lang, port, autoPort);
    return WriteTextParamFile(m.image, kVersions);
}

// An unknown code gives an empty string, which the first test rejects before using the name in a
// path.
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
    // An assertion that stops the test, because the loop below indexes files by bike code.
    ASSERT_EQ(files.size(), 54u);
    for (int c = 0; c < 54; ++c) {
        SCOPED_TRACE(c);
        ASSERT_FALSE(nameOfCode(c).empty());
        EXPECT_EQ(files[c].path, "new_ign/" + nameOfCode(c) + ".ign");
        EXPECT_EQ(files[c].content, expectedFile(start, c));
        // The file reads back as that bike.
        ImageModel back;
        ASSERT_EQ(ReadTextParamFile(files[c].content, back), ParamFileRead::Applied);
        EXPECT_EQ(back.image.byte(field::bBikeCode), c);
    }
    // Inner and trailing blanks of a model name stay in its file name.
    EXPECT_NE(std::find_if(files.begin(), files.end(),
                           [](const DefaultSetFile& f) {
                               return f.path == "new_ign/Honda CBR 1100 XX               .ign";
                           }),
              files.end());
}

TEST(FilesBatchSave, LeavesTheModelAloneAndIgnoresAPageOnlyDefault)
{
    ImageModel live;
    live.image.setByte(field::bBikeCode, 22);
    SetDefaultParameters(live);
    // XOR with a non-zero mask is certain to change the byte, whatever the default was.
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
    ASSERT_EQ(files.size(), 54u);
    for (int c : {0, 22, 53})
        EXPECT_EQ(files[c].content, expectedFile(live, c)) << c;
}

TEST(FilesBatchSave, FreshSetComparedWithItselfGivesOnlyHeaders)
{
    const auto files = DefaultSetFiles(ImageModel{}, kVersions, 0, 0, 0);
    std::vector<std::string> names;
    for (int c = 0; c < 54; ++c)
        names.push_back(nameOfCode(c));
    // The report asks for each name under two folders. Replacing the folder sends
    // "new_ign_old/A.ign" and "new_ign/A.ign" to the same content, so no line can differ.
    const auto read = [&files](const std::string& path) -> std::optional<std::string> {
        const std::string asNew = "new_ign/" + path.substr(path.find('/') + 1);
        for (const auto& f : files)
            if (f.path == asNew)
                return f.content;
        return std::nullopt;
    };
    std::string expected;
    for (const auto& n : names)
        expected += std::string(54, '-') + "   " + n + "\r\n";
    EXPECT_EQ(CompareAllReport(names, read), expected);
}
