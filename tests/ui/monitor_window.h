#pragma once
// The main window as the live display tests use it: created like the program entry does, with
// its own timer stopped so only the test ticks.
#include <gtest/gtest.h>

#include <memory>

#include "app/formhlav.h"
#include "lang/language.h"
#include "link/monitor_ui.h"
#include "link/unit_frame.h"
#include "platform/vcl.h"

namespace monitor_test {

inline std::unique_ptr<TFormHlav> CreateWindow()
{
    korvane::LanguageIndex = 0;
    TFormHlav::SetCommandLine({"korvane"});
    std::unique_ptr<TFormHlav> w(vcl::CreateForm<TFormHlav>());
    w->Timer1->SetEnabled(false);
    return w;
}

// A monitor frame of protocol version 73 with every other byte 0.
struct Frame {
    korvane::UnitFrame f{};
    Frame()
    {
        f[0] = korvane::kMonitorReply;
        f[150] = 73;
    }
    Frame& byte(int n, uint8_t v)
    {
        f[static_cast<size_t>(n)] = v;
        return *this;
    }
    Frame& word(int k, uint16_t v)
    {
        f[static_cast<size_t>(2 * k)] = static_cast<uint8_t>(v & 0xFF);
        f[static_cast<size_t>(2 * k + 1)] = static_cast<uint8_t>(v >> 8);
        return *this;
    }
    korvane::UnitFrame sealed() const
    {
        korvane::UnitFrame s = f;
        korvane::SealFrame(s);
        return s;
    }
};

// Hands a frame to the window the way the link does with a good frame.
inline void Feed(TFormHlav& w, const korvane::UnitFrame& frame)
{
    ASSERT_TRUE(w.Link->hooks.parseMonitorFrame);
    if (korvane::FrameIsGood(frame.data()))
        w.Link->TicksSinceGoodFrame = 0;
    w.Link->hooks.parseMonitorFrame(frame.data());
}

inline vcl::TLabel* Label(TFormHlav& w, const char* name)
{
    vcl::TLabel* l = w.Get<vcl::TLabel>(name);
    EXPECT_NE(l, nullptr) << name;
    return l;
}

} // namespace monitor_test
