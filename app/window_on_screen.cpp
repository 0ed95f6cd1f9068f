#include "app/formhlav.h"

#include <algorithm>

// A stored position from a monitor that is gone, or the centring on a screen shorter than the
// window, must not leave the menu and tool bar out of reach, nor most of the window off the
// screen.

WindowPlace PlaceOnScreen(WindowPlace place, WindowSize size, const std::vector<ScreenRect>& screens)
{
    if (screens.empty())
        return place;
    const long long left = place.left, top = place.top;
    for (const ScreenRect& s : screens) {
        const long long right = static_cast<long long>(s.left) + s.width;
        const long long bottom = static_cast<long long>(s.top) + s.height;
        if (left >= s.left && top >= s.top && left + kOnScreenWidth <= right && top + kOnScreenHeight <= bottom)
            return place;
    }
    // Centred on the whole primary screen, as the first start places it; a window larger than
    // the screen keeps its menu bar on it.
    const ScreenRect& primary = screens.front();
    const WindowPlace centred = CentredPlace(primary.width, primary.height, size.width, size.height);
    return {std::max(primary.left + centred.left, primary.left), std::max(primary.top + centred.top, primary.top)};
}

WindowPlace TFormHlav::OnScreenPlace() const
{
    std::vector<ScreenRect> screens;
    for (const QRect& r : vcl::System().ScreenRects())
        screens.push_back({r.left(), r.top(), r.width(), r.height()});
    return PlaceOnScreen({Left(), Top()}, {OuterWidth(), OuterHeight()}, screens);
}

void TFormHlav::KeepOnScreen()
{
    const WindowPlace p = OnScreenPlace();
    if (p.left != Left() || p.top != Top()) {
        SetLeft(p.left);
        SetTop(p.top);
    }
}
