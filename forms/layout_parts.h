#pragma once
// Helpers shared by the layout tables (not part of the forms interface).
#include "forms/layout.h"

namespace korvane::forms::detail {

constexpr int kEditHeight = 21;
constexpr int kUpDownWidth = 16;
constexpr int kLabelDrop = 4; // a label beside an edit sits this much lower, so the texts line up

struct Builder {
    Layout& l;

    Row& label(const std::string& parent, const std::string& name, int x, int y, std::string caption)
    {
        return l.add(ControlClass::Label, name, parent).at(x, y).text(std::move(caption));
    }

    Row& group(const std::string& parent, const std::string& name, int x, int y, int w, int h, std::string caption)
    {
        return l.add(ControlClass::GroupBox, name, parent).at(x, y).size(w, h).text(std::move(caption));
    }

    // A stored check box: every one reports the mouse release.
    Row& check(const std::string& parent, const std::string& name, int x, int y, int w, int h, std::string caption)
    {
        return l.add(ControlClass::CheckBox, name, parent)
            .at(x, y)
            .size(w, h)
            .text(std::move(caption))
            .bind(Event::OnMouseUp, "CheckBoxMouseUp");
    }

    Row& radio(const std::string& parent, const std::string& name, int x, int y, int w, int h, std::string caption,
               std::vector<std::string> items, int itemIndex, int columns = 1)
    {
        Row& r = l.add(ControlClass::RadioGroup, name, parent).at(x, y).size(w, h).text(std::move(caption));
        r.items = std::move(items);
        r.itemIndex = itemIndex;
        r.columns = columns;
        r.bind(Event::OnClick, name + "Click");
        return r;
    }

    Row& button(const std::string& parent, const std::string& name, int x, int y, int w, int h, std::string caption,
                std::string handler)
    {
        return l.add(ControlClass::Button, name, parent)
            .at(x, y)
            .size(w, h)
            .text(std::move(caption))
            .noTab()
            .bind(Event::OnClick, std::move(handler));
    }

    // A stored tab sheet of PageControl1; its page index is its stored place until CreateUni
    // gives every sheet its final one.
    Row& sheet(const std::string& name, std::string caption)
    {
        int stored = 0;
        for (const Row& r : l.rows)
            if (r.cls == ControlClass::TabSheet)
                ++stored;
        Row& r = l.add(ControlClass::TabSheet, name, "PageControl1").text(std::move(caption));
        r.pageIndex = stored;
        return r;
    }

    // A stored edit and its up-down. The edit shows the up-down's stored position.
    Row& pair(const std::string& parent, const std::string& edit, int x, int y, int w, int min, int max, int inc,
              int pos, bool clickCommits = true)
    {
        Row& e = l.add(ControlClass::Edit, edit, parent).at(x, y).size(w, kEditHeight).text(groupedNumber(pos));
        e.bind(Event::OnKeyPress, "FormKeyPress");
        if (clickCommits)
            e.bind(Event::OnClick, "EditOnClick");
        Row& u = l.add(ControlClass::UpDown, upDownNameFor(edit), parent).at(x + w, y).size(kUpDownWidth, kEditHeight);
        u.min = min;
        u.max = max;
        u.increment = inc;
        u.position = pos;
        u.associate = edit;
        u.bind(Event::OnClick, "UpDownClick");
        return e;
    }

    // The label that names an edit, then the pair; the label is Label + the edit's role word.
    Row& named(const std::string& parent, const std::string& edit, std::string caption, int labelX, int editX, int y,
               int w, int min, int max, int inc, int pos, bool clickCommits = true)
    {
        label(parent, "Label" + edit.substr(4), labelX, y + kLabelDrop, std::move(caption));
        return pair(parent, edit, editX, y, w, min, max, inc, pos, clickCommits);
    }
};

// Stored layout pieces, one per area of the window.
void addToolBarAndMonitor(Builder& b);
void addMonitorArea(Builder& b);
void addMenu(Builder& b);
void addDialogsAndTimer(Builder& b);
void addBikePage(Builder& b);
void addPositionPage(Builder& b);
void addCorrectionPage(Builder& b);
void addSensorPage(Builder& b);
void addRacePage(Builder& b);
void addGearPage(Builder& b);
void addIdlePage(Builder& b);
void addGasPage(Builder& b);
void addTuningPage(Builder& b);
void addMonitorPage(Builder& b);

} // namespace korvane::forms::detail
