/*
 * Decides from the image, the modes and two check boxes which controls of the active page are
 * visible, enabled or captioned, and moves that page between controls and image. RefreshPage
 * leaves the model alone and collects its decisions in a plan, including model and image writes,
 * which ApplyRefresh then carries out. Showing a page sets the modes and current page, fills the
 * controls, refreshes them and finally rereads the record of shown values. Storing compares the
 * controls with that record, so it belongs between one show and the next.
 */
#include "image/page_refresh.h"

#include <algorithm>

#include "image/defaults.h"
#include "image/map_pages.h"
#include "image/row_pages.h"

namespace korvane {

namespace {

// The role is the common tail of three control names: "IdleStart" switches EditIdleStart,
// UpDownIdleStart and LabelIdleStart together.
void named(ControlPlan& p, const std::string& role, bool v)
{
    p.at("Edit" + role).visible = v;
    p.at("UpDown" + role).visible = v;
    p.at("Label" + role).visible = v;
}

void pair(ControlPlan& p, int k, bool v)
{
    p.at(paramEdit(k)).visible = v;
    p.at(paramUpDown(k)).visible = v;
}

void refreshRace(const ParamImage& img, RefreshPlan& r)
{
    ControlPlan& p = r.plan;
    static constexpr int kWithTemp[] = {17, 18, 27, 34, 35, 42, 47, 51};
    const int bike = img.byte(field::bBikeCode);
    const bool temp = std::find(std::begin(kWithTemp), std::end(kWithTemp), bike) != std::end(kWithTemp);
    ControlOp& box = p.at("CheckBoxTempDisplay");
    box.enabled = temp;
    // On other bikes the flag must not stay set behind a disabled box. The clearing is only
    // recorded here and reaches the image in ApplyRefresh; with a listed bike the plan holds no
    // byte and the image keeps its value.
    if (!temp) {
        r.tempDisplayByte = 0;
        box.checked = false; // the box shows the cleared byte
    }
    const int s = img.byte(field::bGearSystem), n = img.byte(field::bGearCount);
    p.at("LabelRaceGear1").visible = s != 3;
    for (int g = 2; g <= 6; ++g) {
        // With four gears, rows 2 to 4 show and 5 and 6 are hidden; gear system 3 hides them all.
        // Hidden rows get an explicit false, so a gear count that grows or shrinks is followed
        // both ways.
        const bool v = n >= g && s != 3;
        p.at("LabelRaceGear" + std::to_string(g)).visible = v;
        // Each base is one less than the pair of gear 1, so gear 2 uses pairs 300, 306, 312 and
        // 318.
        for (int base : {298, 304, 310, 316})
            pair(p, base + g, v);
    }
}

void refreshGear(const ParamImage& img, ControlPlan& p)
{
    const int s = img.byte(field::bGearSystem), n = img.byte(field::bGearCount);
    const bool learn = s == 0 || s == 1;
    p.at("ButtonGear0").visible = learn;
    p.at("ButtonGear1").visible = learn;
    p.at("LabelGearKor1").visible = s != 3;
    for (int g = 2; g <= 6; ++g) {
        const std::string G = std::to_string(g);
        // The speed-ratio and monitor labels depend on the gear count alone, while the correction
        // pairs also need a gear system other than 3 and the learn buttons need system 0 or 1.
        p.at("LabelGear" + G).visible = n >= g;
        p.at("ButtonGear" + G).visible = n >= g && learn;
        p.at("LabelPomerRpmSpeed" + G).visible = n >= g;
        p.at("LabelMonPomerRpmSpeedAuto" + G).visible = n >= g;
        p.at("LabelMonGearAuto" + G).visible = n >= g;
        p.at("LabelGearKor" + G).visible = n >= g && s != 3;
        for (int base : {274, 280, 292, 286})
            pair(p, base + g, n >= g && s != 3);
    }
    named(p, "PocetGear", s != 3);
    // At most one of these three boxes shows, as each answers to a different gear system; system 3
    // shows none.
    p.at("GroupBoxNapetiProGear").visible = s == 0;
    p.at("GroupBoxRpmSpeedProGear").visible = s == 1;
    p.at("GroupBoxMonAutoGear").visible = s == 2;
    p.at("LabelMonPomerRpmSpeed").visible = s == 1 || s == 2;
}

void refreshIdle(const ImageModel& model, const TextTable& texts, uint8_t language, RefreshPlan& r)
{
    const ParamImage& img = model.image;
    ControlPlan& p = r.plan;
    const int m = img.byte(field::bIdleMode);
    // A nonzero choke model hides the mode choice but brings up the position box, the step period,
    // the rpm and throttle limits and the hysteresis whatever the stored mode is.
    const bool k = model.chokeModel != 0;
    const bool a = img.byte(field::bIdleAdvanceOn) != 0;
    p.at("RadioGroupIdleMode").visible = !k;
    p.at("GroupBoxIdleServoPoz").visible = m != 0 || k;
    p.at("CheckBoxIdleSmerReg").visible = m != 0;
    named(p, "IdleStepPuls", m >= 2);
    named(p, "IdleStepPerioda", m >= 2 || k);
    named(p, "IdleStart", m == 2);
    p.at("LabelIdleKorAdv").visible = a;
    p.at("GroupBoxIdleAdvPoz").visible = a;
    named(p, "IdleAdvNaRpm", a);
    named(p, "IdleAdvNaCas", a);
    named(p, "IdleMaxAdv", a);
    named(p, "IdleRpmMez", a || m == 2 || k);
    named(p, "IdleTpsMez", a || m == 2 || k);
    named(p, "IdleHyster", m == 2 || k);

    const int servoOn = img.byte(field::bIntakeServoEnable);
    ControlOp& err = p.at("LabelIdleModeErr");
    ControlOp& group = p.at("GroupBoxIdleServoPoz");
    // The same group box holds a different quantity in each mode, so its caption changes with the
    // mode. The error label reports an intake servo setting that conflicts with the mode; a mode
    // above 3 adds neither caption nor error state.
    switch (m) {
    case 0:
        err.visible = false;
        group.caption = texts[TextMinPosition];
        break;
    case 1:
        err.visible = servoOn == 0;
        if (servoOn == 0)
            err.caption = texts[TextServoMustBeOn];
        group.caption = texts[TextServoStartPos] + (img.byte(field::bIntakeServoPercent) == 1 ? " [%]" : " [mV]");
        break;
    case 2:
        err.visible = servoOn != 0;
        if (servoOn != 0)
            err.caption = texts[TextServoMustBeOff];
        group.caption = texts[TextDesiredRpm];
        break;
    case 3:
        err.visible = servoOn == 1;
        if (servoOn == 1)
            err.caption = texts[TextServoMustBeOff];
        group.caption = texts[TextTpsMinServoSteps];
        break;
    default: break;
    }

    // SetIdleStep changes the model it is given, so it runs on a copy. It must come before
    // IdleStepPlan, which builds its controls from that copy; the resulting pair travels in the
    // plan to the real model.
    ImageModel steps = model;
    SetIdleStep(steps);
    r.idleStep = std::make_pair(steps.idleStep, steps.idleStepMax);
    for (const ControlOp& op : IdleStepPlan(steps).ops)
        p.ops.push_back(op);
    p.at("CheckBoxIdleSmerReg").caption = IdleDirectionCaption(m, language);
}

void refreshLadeni(const ParamImage& img, const RefreshInputs& in, uint8_t same, uint8_t coupled, ControlPlan& p)
{
    p.at("GroupBoxLadeni").visible = in.tuningOnChecked;
    const bool points = img.byte(field::bTuningMode) == 0;
    named(p, "LadeniRpm", points);
    named(p, "LadeniTps", points);
    // A channel can be picked only when the maps are independent and there is more than one
    // channel.
    p.at("UpDownLadeniKanal").visible = !same && !coupled && img.byte(field::bChannelCount) > 1;
}

bool ckpsOnly(int engine)
{
    static constexpr int kCkps[] = {1, 3, 7, 11, 15, 19, 20, 22, 23};
    return std::find(std::begin(kCkps), std::end(kCkps), engine) != std::end(kCkps);
}

} // namespace

std::string IdleDirectionCaption(int idleMode, uint8_t language)
{
    // English, German, French (as English), Czech.
    static const char* const kMinMax[] = {"Min-Max (Minimum check)", "Min-Max (Minimum abhacken)",
                                          "Min-Max (Minimum check)", "Min-Max (Minimum zaškrtnout)"};
    static const char* const kInverse[] = {"Inverze direction of regulation", "Umgekehrt Richtung",
                                           "Inverze direction of regulation", "Opačný směr regulace"};
    // An index of 4 or more falls back to English, which keeps the table access in range.
    const int l = language < 4 ? language : 0;
    return idleMode == 1 ? kMinMax[l] : kInverse[l];
}

RefreshPlan RefreshPage(const ImageModel& m, const TextTable& texts, const RefreshInputs& in, const PageState& state)
{
    RefreshPlan r;
    const ParamImage& img = m.image;
    // Starting values for the common part, which reads the modes from r: on a map page the layout
    // may replace them below, and the menu marks and tabs must follow the replaced ones.
    r.sameMode = m.sameMode;
    r.coupledMode = m.coupledMode;
    ControlPlan& p = r.plan;

    switch (in.page) {
    case 0: p.at("GroupBoxIntakePort").visible = img.byte(field::bBikeCode) == 47; break;
    case 10: named(p, "PotencRozsah", img.byte(field::bPotentiometerMode) != 0); break;
    case 13: refreshIdle(m, texts, in.languageIndex, r); break;
    case 14:
        p.at("GroupBoxGas").visible = img.byte(field::bN2oEnable) != 0;
        p.at("GroupBoxRetard").visible = img.byte(field::bN2oEnable) != 0;
        break;
    case 15: refreshRace(img, r); break;
    case 16: refreshGear(img, p); break;
    case 17: refreshLadeni(img, in, m.sameMode, m.coupledMode, p); break;
    default:
        if (isMapPage(in.page)) {
            // A copy of the caller's layout inputs, with the page, tab and check box overwritten
            // so they agree with the rest of this refresh.
            MapLayoutInputs mi = in.map;
            mi.page = in.page;
            mi.activePageIndex = in.activePageIndex;
            mi.msChecked = in.msChecked;
            r.map = MapPageLayout(img, texts, mi, state);
            r.sameMode = r.map->sameMode;
            r.coupledMode = r.map->coupledMode;
        }
        break;
    }

    // Common part.
    p.at("Menu_Jet123Normal").checked = !r.coupledMode && !r.sameMode;
    p.at("Menu_Jet123Coupled").checked = r.coupledMode != 0;
    p.at("Menu_Jet123Stejny").checked = r.sameMode != 0;
    const int channels = img.byte(field::bChannelCount);
    // Sheet n needs n - 1 channels: with three channels sheets 3 and 4 show and 5 is hidden.
    // Same-map mode hides all three.
    for (int n = 3; n <= 5; ++n)
        p.at("PageSheets", n).tabVisible = !r.sameMode && channels >= n - 1;
    const int engine = img.byte(field::bEngineType);
    p.at("LabelSnimacCkps").visible = engine != 2;
    p.at("LabelSnimacCmps").visible = !ckpsOnly(engine);
    // Evaluated on every page, so a row page never keeps a map page's disabled state.
    const bool actPage = !(in.page >= 2 && in.page <= 5 && img.byte(field::bInjectionMode) == 1);
    p.at("MenuNewActPage").enabled = actPage;
    p.at("MenuOpenActPage").enabled = actPage;
    return r;
}

void ApplyRefresh(const RefreshPlan& r, ImageModel& m, PageState& s, ControlView& view)
{
    m.sameMode = r.sameMode;
    m.coupledMode = r.coupledMode;
    // Off the map pages there is no layout, and the page state keeps its former offsets and flags.
    if (r.map) {
        s.msDisplay = r.map->msDisplay;
        s.advanceLimitFlag = r.map->advanceLimitFlag;
        s.axisOffset = r.map->axisOffset;
        s.mapOffset = r.map->mapOffset;
        view.Apply(r.map->plan);
    }
    if (r.tempDisplayByte)
        m.image.setByte(field::bTempDisplay, *r.tempDisplayByte);
    if (r.idleStep) {
        m.idleStep = r.idleStep->first;
        m.idleStepMax = r.idleStep->second;
    }
    // Applied after the map layout, so the common part has the last word on a control that both
    // plans set.
    view.Apply(r.plan);
}

void RefreshActivePage(ImageModel& m, PageState& s, ControlView& view, const ShowContext& ctx)
{
    // Stands in when the context carries no text table, so the refresh never dereferences a null
    // pointer.
    static const TextTable kNoTexts;
    RefreshInputs in;
    in.page = m.currentPage;
    in.activePageIndex = ctx.activePageIndex;
    in.msChecked = view.Checked(ctl("CheckBoxZobrMs_Uni"));
    in.tuningOnChecked = view.Checked(ctl("CheckBoxLadeniPovoleno"));
    in.languageIndex = ctx.languageIndex;
    in.map = ctx.map;
    ApplyRefresh(RefreshPage(m, ctx.texts ? *ctx.texts : kNoTexts, in, s), m, s, view);
}

ShowOutcome ShowActivePage(ImageModel& m, PageState& s, ControlView& view, const ShowContext& ctx)
{
    ShowOutcome out;
    // The image decides the modes: 1 is coupled, 2 is same-map, and anything else clears both.
    // They are set before the page is shown because the show and the refresh work from the model's
    // flags.
    m.coupledMode = m.image.byte(field::bInjectionMode) == 1 ? 1 : 0;
    m.sameMode = m.image.byte(field::bInjectionMode) == 2 ? 1 : 0;
    if (ctx.activePageIndex >= 0 && ctx.activePageIndex < kPageCount)
        m.currentPage = static_cast<uint8_t>(ctx.activePageIndex);
    const int page = m.currentPage;
    // Drops the record of the page shown before, so its values cannot be taken for those of this
    // page.
    s.shown.clear();
    if (isMapPage(page)) {
        ShowMapPage(page, m, s, view);
    } else if (page != kMonitorPage) {
        BikeShowResult bike;
        ShowRowPage(page, m, ctx.unitId, view, &bike, &s.shown);
        out.wrongBike = bike.wrongBike;
    }
    ShowRows(AccelCorrBindings(), m.image, view, &s.shown);
    // Comes after the values are shown, because it reads two check boxes back from the view.
    RefreshActivePage(m, s, view, ctx);
    // The read lock is shown whatever the page, so the box never disagrees with the image.
    const bool locked = m.image.byte(field::bReadLock) != 0;
    view.Apply(ControlOp{
        .target = ctl("CheckBoxZakazCteni"), .checked = locked, .colour = locked ? Colour::Red : Colour::BtnFace});
    // What the page holds once the show is done is what the next store compares with.
    s.shown.reread(view);
    return out;
}

void StorePageToImage(ImageModel& m, PageState& s, ControlView& view)
{
    // The page is the one last shown, not the tab now active. On a tab change this has to run
    // before ShowActivePage, which moves currentPage on and clears the record the edits are
    // compared with.
    const int page = m.currentPage;
    if (isMapPage(page))
        StoreMapPage(page, m, s, view);
    else if (page < kMonitorPage)
        StoreRowPage(page, m, view, &s.shown);
    StoreRows(AccelCorrBindings(), m.image, view, &s.shown);
}

} // namespace korvane
