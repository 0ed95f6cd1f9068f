#pragma once
// Creates the controls of a layout, in row order (which is the tab order), registers each by its
// name in the form, and connects every event to the handler its row names.
#include <map>
#include <string>
#include <vector>

#include "forms/layout.h"
#include "platform/vcl.h"

namespace korvane::forms {

// Handlers by name. Events look their handler up when they fire, so a handler registered after
// the build is reached all the same, and one never registered does nothing.
class HandlerTable {
public:
    void SetNotify(const std::string& name, vcl::TNotifyEvent h) { notify_[name] = std::move(h); }
    void SetKeyPress(const std::string& name, vcl::TKeyPressEvent h) { key_[name] = std::move(h); }
    void SetMouse(const std::string& name, vcl::TMouseEvent h) { mouse_[name] = std::move(h); }
    void SetUpDown(const std::string& name, vcl::TUDClickEvent h) { upDown_[name] = std::move(h); }

    bool Has(const std::string& name) const;
    // The names of `wanted` with no handler of any kind.
    std::vector<std::string> Unbound(const std::vector<std::string>& wanted) const;
    // The handler names the layout's bindings use that have no handler of the kind their event
    // calls (one registered under another kind would never fire), sorted, each once.
    std::vector<std::string> UnboundIn(const Layout& layout) const;

    void FireNotify(const std::string& name, vcl::TObject* sender) const;
    void FireKeyPress(const std::string& name, vcl::TObject* sender, char& key) const;
    void FireMouse(const std::string& name, vcl::TObject* sender, vcl::TMouseButton b, vcl::TShiftState s, int x,
                   int y) const;
    void FireUpDown(const std::string& name, vcl::TObject* sender, vcl::TUDBtnType b) const;

private:
    std::map<std::string, vcl::TNotifyEvent> notify_;
    std::map<std::string, vcl::TKeyPressEvent> key_;
    std::map<std::string, vcl::TMouseEvent> mouse_;
    std::map<std::string, vcl::TUDClickEvent> upDown_;
};

vcl::TColor ToTColor(Colour c);

// Builds the rows from `firstRow` on onto `form` (the form's own row sets its caption, client
// size and colour). Events are connected through `handlers`, which must outlive the controls.
// OnCreate, OnClose and OnActivate of the form row are left to the form class. Rows before
// `firstRow` exist already: a later build (the code-built parts) only takes over what it changes
// of them, their tab stop and the sheets' page order.
void BuildLayout(vcl::TForm& form, const Layout& layout, const HandlerTable& handlers, size_t firstRow = 0);

} // namespace korvane::forms
