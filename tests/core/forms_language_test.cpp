// The text pass and the layout agree: every component a language writes exists, of a class that
// takes that kind of text, and the radio items it replaces one by one are there.
#include <gtest/gtest.h>

#include "forms/layout.h"
#include "lang/language_plan.h"

using namespace korvane::forms;

// Runs the eight combinations of language index 0 to 3 and choke model 0 to 1, with four channels,
// against one layout built before the loops, since nothing in them changes it. The wording of the
// texts is not compared, just their targets.
TEST(FormsLanguage, EveryTextTargetExistsWithAFittingClass)
{
    const Layout l = MainWindowLayout();
    for (std::uint8_t lang = 0; lang < 4; ++lang) {
        for (std::uint8_t choke = 0; choke < 2; ++choke) {
            korvane::LanguageInputs in;
            in.languageIndex = lang;
            in.chokeModel = choke;
            in.channelCount = 4;
            const korvane::LanguagePlan plan = korvane::BuildLanguageTexts(in);
            // With an empty plan the loop below would check nothing and still pass.
            ASSERT_FALSE(plan.assignments.empty());
            for (const korvane::LanguageAssignment& a : plan.assignments) {
                SCOPED_TRACE(a.component);
                const Row* r = l.find(a.component);
                // find gives null for an unknown name, and the switch below reads through r, so
                // this check has to be fatal.
                ASSERT_NE(r, nullptr) << "language " << int(lang);
                switch (a.what) {
                case korvane::TextTarget::WindowCaption: EXPECT_EQ(r->cls, ControlClass::Form); break;
                case korvane::TextTarget::TabCaption: EXPECT_EQ(r->cls, ControlClass::TabSheet); break;
                case korvane::TextTarget::MenuCaption:
                case korvane::TextTarget::MenuChecked: EXPECT_EQ(r->cls, ControlClass::MenuItem); break;
                case korvane::TextTarget::RadioItems:
                    EXPECT_EQ(r->cls, ControlClass::RadioGroup);
                    // The new list must be as long as the group's own, so that an item index still
                    // falls inside it.
                    EXPECT_EQ(a.items.size(), r->items.size());
                    break;
                case korvane::TextTarget::RadioItem:
                    EXPECT_EQ(r->cls, ControlClass::RadioGroup);
                    EXPECT_GE(a.item, 0);
                    // item counts from zero: in a group of three, 0, 1 and 2 pass and 3 fails.
                    EXPECT_LT(a.item, static_cast<int>(r->items.size()));
                    break;
                case korvane::TextTarget::Caption:
                    EXPECT_TRUE(r->cls == ControlClass::Label || r->cls == ControlClass::Button ||
                                r->cls == ControlClass::CheckBox || r->cls == ControlClass::GroupBox ||
                                r->cls == ControlClass::RadioGroup)
                        << className(r->cls);
                    break;
                // A hint sets no rule for the class; the lookup above is its whole check.
                case korvane::TextTarget::Hint: break;
                }
            }
        }
    }
}
