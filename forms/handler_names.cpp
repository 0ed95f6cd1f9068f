#include <algorithm>

#include "forms/layout.h"

namespace korvane::forms {
// clang-format off

// Written out rather than collected from the bindings, so a misspelt binding shows up as a name
// that is not in this table.
const std::vector<std::string>& MainHandlerNames()
{
    // The lambda runs once, when the function is first called, and later calls return the same
    // vector, so the reference stays valid to the end of the program.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n = {
            "FormCreate", "FormClose", "PageControl1Change", "Timer1Timer",
            // menu and tool bar
            "MenuNewClick", "MenuNewActPageClick", "MenuOpenClick", "MenuOpenExeDirClick", "MenuOpenActPageClick",
            "MenuSaveClick", "MenuSaveExeDirClick", "SpeedButtonPrintClick", "MenuExitClick", "MenuReadClick",
            "MenuVerifyClick", "MenuProgramClick", "Menu_Jet123NormalClick", "Menu_Jet123CoupledClick",
            "Menu_Jet123StejnyClick", "MenuToolsMinusClick", "MenuToolsPlusClick", "SpeedButtonZpetClick",
            "SpeedButtonZnovuClick", "MenuEnglishClick", "MenuGermanClick", "MenuFrenchClick", "MenuCzechClick",
            "MenuContensClick", "MenuAboutClick", "MenuSaveAllNewClick", "MenuCompareAllClick", "OpenOldMapsClick",
            "MenuServisUlozProcentaClick", "MenuCom1Click",
            // edits, up-downs, check boxes
            "FormKeyPress", "EditOnClick", "UpDownClick", "CheckBoxMouseUp", "CheckBoxZakazCteniClick",
            "ComboBoxBikeChange",
            // radio groups
            "RadioGroupPolohaAClick", "RadioGroupPolohaBClick", "RadioGroupPotencModeClick",
            "RadioGroupClutchModeClick", "RadioGroupGearSystemClick", "RadioGroupSpeedModeClick",
            "RadioGroupIdleModeClick", "RadioGroupLadeniModeClick", "RadioGroupServoModeClick",
            // spin buttons and buttons
            "ButtonMinusClick_PolohaA", "ButtonPlusClick_PolohaA", "ButtonMinusClick_PolohaB",
            "ButtonPlusClick_PolohaB", "ButtonTps0Click", "ButtonTps100Click", "ButtonGear0Click",
            "ButtonGear1Click", "ButtonGear2Click", "ButtonGear3Click", "ButtonGear4Click", "ButtonGear5Click",
            "ButtonGear6Click", "CSpinButtonDownClick_Uni", "CSpinButtonUpClick_Uni", "CSpinButtonDownClick_Idle",
            "CSpinButtonUpClick_Idle",
            // map editor check boxes
            "CheckBoxTps_UniMouseUp", "CheckBoxServoEnableMouseUp", "CheckBoxProcentaMouseUp",
        };
        // Gives a fixed order whatever group a name is typed in, so new names can go where they
        // read best.
        std::sort(n.begin(), n.end());
        // std::unique drops neighbouring repeats only, so it depends on the sort before it. It
        // leaves the tail in place, and erase then cuts that off.
        n.erase(std::unique(n.begin(), n.end()), n.end());
        return n;
    }();
    return names;
}

// clang-format on
} // namespace korvane::forms
