#include "app/formhlav.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

// A stored position from a monitor that is gone, or the centring on a screen shorter than the
// window, must not leave the menu and tool bar out of reach.

WindowPlace PlaceOnScreen(WindowPlace place, const std::vector<ScreenRect>& screens)
{
    WindowPlace best = place;
    long long bestDistance = std::numeric_limits<long long>::max();
    for (const ScreenRect& s : screens) {
        const int right = s.left + std::max(0, s.width - kOnScreenWidth);
        const int bottom = s.top + std::max(0, s.height - kOnScreenHeight);
        const WindowPlace moved{std::clamp(place.left, s.left, right), std::clamp(place.top, s.top, bottom)};
        const long long dx = static_cast<long long>(moved.left) - place.left;
        const long long dy = static_cast<long long>(moved.top) - place.top;
        const long long distance = dx * dx + dy * dy;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = moved;
        }
    }
    return best;
}

WindowPlace TFormHlav::OnScreenPlace() const
{
    std::vector<ScreenRect> screens;
    for (const QRect& r : vcl::System().ScreenRects())
        screens.push_back({r.left(), r.top(), r.width(), r.height()});
    return PlaceOnScreen({Left(), Top()}, screens);
}

void TFormHlav::KeepOnScreen()
{
    const WindowPlace p = OnScreenPlace();
    if (p.left != Left() || p.top != Top()) {
        SetLeft(p.left);
        SetTop(p.top);
    }
}
