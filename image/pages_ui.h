#pragma once
// The pages on the real controls: a view that finds each control by name in the form's registry,
// the plan applier, and the page commands of the main window (show, store, refresh) with what
// must happen after the current event (the wrong-bike box, the show after a hidden tab).
#include <QString>
#include <functional>
#include <set>
#include <string>

#include "image/page_refresh.h"
#include "image/pages.h"
#include "lang/text_table.h"
#include "platform/sys/code_page.h"
#include "platform/vcl.h"

namespace korvane {

vcl::TColor ToVclColour(Colour c);

// Text of an up-down's edit that stands for the position: a whole number equal to it, digit
// groups and blanks aside.
bool EditShowsPosition(const QString& text, int position);

class FormView : public ControlView {
public:
    FormView(vcl::TForm& form, sys::CodePageConverter codePage);

    int Position(const Ctl& upDown) override;
    void ShowValue(const Ctl& upDown, int v) override;
    void SetPosition(const Ctl& upDown, int v, bool plainText = false) override;
    bool Checked(const Ctl& box) override;
    void SetChecked(const Ctl& box, bool v) override;
    int ItemIndex(const Ctl& group) override;
    void ShowItemIndex(const Ctl& group, int index) override;
    int ComboIndex(const Ctl& combo) override;
    void SetComboIndex(const Ctl& combo, int index) override;
    std::string MemoBytes(const Ctl& memo) override;
    void SetMemoBytes(const Ctl& memo, const std::string& bytes) override;
    using ControlView::Apply;
    void Apply(const ControlOp& op) override;
    void PlaceMapEditor(int page) override;

    // Names asked for that the form does not hold (a layout fault; tests expect none).
    const std::set<std::string>& Missing() const { return missing_; }

    template <class T> T* Get(const Ctl& c)
    {
        T* t = form_.Find<T>(QString::fromStdString(c.key()));
        if (!t)
            missing_.insert(c.key());
        return t;
    }

private:
    vcl::TForm& form_;
    sys::CodePageConverter codePage_;
    std::set<std::string> missing_;
};

// "Let the up-down rewrite its edit": the text from the position in the up-down's own format.
void RefreshUpDownText(vcl::TUpDown& upDown);

// The page commands of the main window over its model, page state and texts.
class PagesUi {
public:
    struct Sources {
        ImageModel* model;
        PageState* state;
        const TextTable* texts;
        const uint8_t* languageIndex;
        std::function<UnitIdTexts()> unitId; // the unit's strings as last read, code-page bytes
    };
    PagesUi(vcl::TForm& form, Sources sources);

    void ShowActivePage();
    // Nothing is stored before the first show: until then the controls hold layout start values,
    // not the image.
    void StorePageToImage();
    void RefreshPage();

    FormView& View() { return view_; }
    int ActivePageIndex() const;

private:
    ShowContext Context() const;
    void AfterRefresh();
    void QueueWrongBikeMessage();

    vcl::TForm& form_;
    Sources src_;
    sys::CodePageConverter view_cp_;
    FormView view_;
    bool wrongBikeQueued_ = false;
    bool wrongBikeOpen_ = false;
    bool showQueued_ = false;
    bool shown_ = false;
};

} // namespace korvane
