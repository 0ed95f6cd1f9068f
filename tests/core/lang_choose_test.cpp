#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>
#include "lang/language.h"

namespace korvane {
namespace {

TEST(LanguageChoose, RuleTable)
{
    struct Case {
        TextVariants text;
        std::uint8_t language;
        const char* expected;
    };
    const TextVariants four{"en", "de", "fr", "cz"};
    const TextVariants missing{"en", nullptr, nullptr, nullptr};
    const TextVariants empty{"en", "", "", ""};
    const Case cases[] = {
        {four, 0, "en"},
        {four, 1, "de"},
        {four, 2, "fr"},
        {four, 3, "cz"},
        {missing, 1, "en"},
        {missing, 2, "en"},
        {missing, 3, "en"}, // no translation: the English text
        {empty, 1, ""},
        {empty, 2, ""},
        {empty, 3, ""}, // an empty version stays empty
        {four, 4, "en"},
        {four, 7, "en"},
        {four, 255, "en"},                          // out of range: English
        {{nullptr, "de", nullptr, nullptr}, 2, ""}, // never a null pointer back
    };
    for (const Case& c : cases) {
        const char* got = ChooseText(c.text, c.language);
        ASSERT_NE(got, nullptr);
        EXPECT_STREQ(got, c.expected) << "language " << int(c.language);
    }
    EXPECT_STREQ(ChooseText("a", nullptr, "", "d", 1), "a");
    EXPECT_STREQ(ChooseText("a", nullptr, "", "d", 2), "");
}

TEST(LanguageChoose, CommandLineWord)
{
    struct Case {
        std::vector<const char*> argv;
        // An optional keeps "no language named" apart from index 0: "ENGLISH" must give 0, not an
        // empty result.
        std::optional<std::uint8_t> expected;
    };
    const Case cases[] = {
        {{"korvane"}, std::nullopt},
        {{"korvane", "ENGLISH"}, 0},
        {{"korvane", "DEUTSCH"}, 1},
        {{"korvane", "FRENCH"}, 2},
        {{"korvane", "CESKY"}, 3},
        {{"korvane", "cesky"}, std::nullopt},  // case counts
        {{"korvane", "CESKYX"}, std::nullopt}, // whole word only
        {{"korvane", "CESK"}, std::nullopt},
        {{"korvane", "GERMAN"}, std::nullopt},
        {{"korvane", ""}, std::nullopt},
        {{"korvane", " CESKY"}, std::nullopt},
        {{"korvane", "x", "CESKY"}, std::nullopt}, // the second argument is never read
        {{"korvane", "CESKY", "DEUTSCH"}, 3},
    };
    for (const Case& c : cases) {
        // The vector has no null pointer after its last entry, so the lookup must stay within the
        // count it is given.
        EXPECT_EQ(LanguageFromCommandLine(static_cast<int>(c.argv.size()), c.argv.data()), c.expected)
            << (c.argv.size() > 1 ? c.argv[1] : "(none)");
    }
    // With a count of 0 the array must not be touched.
    EXPECT_EQ(LanguageFromCommandLine(0, nullptr), std::nullopt);
}

TEST(LanguageChoose, CommandLineOverridesSettingsOnlyOnAMatch)
{
    const std::uint8_t iniEnglish = 0, iniFrench = 2;
    const char* czech[] = {"korvane", "CESKY"};
    const char* lower[] = {"korvane", "cesky"};
    const char* none[] = {"korvane"};
    EXPECT_EQ(LanguageFromCommandLine(2, czech).value_or(iniEnglish), 3);
    EXPECT_EQ(LanguageFromCommandLine(2, lower).value_or(iniFrench), iniFrench);
    EXPECT_EQ(LanguageFromCommandLine(1, none).value_or(iniFrench), iniFrench);
}

TEST(LanguageChoose, TuningMessageCodes)
{
    EXPECT_EQ(TuningMessageSlot(0), TextTuneRpmZero);
    EXPECT_EQ(TuningMessageSlot(10), TextTuneLoadHigh);
    EXPECT_EQ(TuningMessageSlot(13), TextTuneOk);
    // A code the unit should not send leaves the label as it is: there is no slot past 87.
    for (int code : {14, 15, 100, 255, -1})
        EXPECT_EQ(TuningMessageSlot(code), std::nullopt) << code;
}

TEST(LanguageChoose, IndexStartsEnglish) { EXPECT_EQ(LanguageIndex, 0); }

} // namespace
} // namespace korvane
