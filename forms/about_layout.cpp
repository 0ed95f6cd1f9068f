/*
 * Describes the About window as rows and supplies its caption by language, its centred position
 * and its version text. AboutLayout adds the form first, then the picture and labels that name it
 * as their parent. The handlers bound there are listed again in AboutHandlerNames, so a changed
 * binding has to be changed in both places.
 */
#include "forms/layout.h"

#include "image/param_image.h"

namespace korvane::forms {

Layout AboutLayout()
{
    Layout l;
    Row& form = l.add(ControlClass::Form, "FormAbout", "")
                    .at(527, 100)
                    .size(547, 627)
                    .text("Selv Power")
                    .colourIs(Colour::White)
                    .bind(Event::OnCreate, "FormCreate")
                    .bind(Event::OnActivate, "FormActivate");
    form.font.family = "MS Sans Serif";
    Row& image = l.add(ControlClass::Image, "Image1", "FormAbout").at(2, 2).size(535, 552);
    image.picture = Picture::About;
    l.add(ControlClass::Label, "LabelDate", "FormAbout")
        .at(16, 569)
        .text("LabelDate")
        .withFont(11, false, Colour::Black);
    l.add(ControlClass::Label, "LabelTime", "FormAbout")
        .at(168, 569)
        .text("LabelTime")
        .withFont(11, false, Colour::Black);
    l.add(ControlClass::Label, "LabelRsKey", "FormAbout").at(296, 569).text("Verze").withFont(11, false, Colour::Black);
    l.add(ControlClass::Label, "LabelExit", "FormAbout")
        .at(480, 561)
        .text("OK")
        .withFont(19, false, Colour::Black)
        .bind(Event::OnClick, "Button1Click");
    return l;
}

std::optional<std::string> aboutCaption(int languageIndex)
{
    switch (languageIndex) {
    case 0: return "About Selv_Power_R";
    case 1: return "Über Programm Selv_Power_R";
    case 2: return "Information Selv_Power_R";
    case 3: return "O programu Selv_Power_R";
    default: return std::nullopt;
    }
}

// A 547 x 627 window on a 1366 x 768 screen gets 683 - 273 = 410 and 384 - 313 = 71. Halving the
// difference of the widths would give 409.
Point aboutCentre(int screenWidth, int screenHeight, int width, int height)
{
    // Each half rounds toward zero, as integer division does.
    return {screenWidth / 2 - width / 2, screenHeight / 2 - height / 2};
}

std::string aboutVersionText() { return "Version - " + std::to_string(kProgramVersion); }

const std::vector<std::string>& AboutHandlerNames()
{
    // Nothing sorts this list, so a new name must be entered at its sorted place.
    static const std::vector<std::string> names = {"Button1Click", "FormActivate", "FormCreate"};
    return names;
}

} // namespace korvane::forms
