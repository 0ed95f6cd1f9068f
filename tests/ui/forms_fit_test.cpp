// Every caption of the main window, measured at the window's font, fits its control, and every
// label fits its parent and covers no other control: with the stored texts and with the English
// texts the window shows at start.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QString>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "forms/layout.h"
#include "forms_test_support.h"
#include "platform/vcl.h"

using namespace korvane::forms;

namespace {

// Client area of a tab sheet of the 996 x 440 page control, less the tab row.
constexpr int kSheetWidth = 988;
constexpr int kSheetHeight = 412;

std::vector<std::pair<const char*, Layout>> layouts()
{
    return {{"stored", MainWindowLayout()}, {"English", forms_test::WithLanguage(MainWindowLayout(), 0)}};
}

QFont font(const Row& r)
{
    QFont f(vcl::UiFontFamily());
    f.setPixelSize(r.font.pixelHeight);
    f.setBold(r.font.bold);
    return f;
}

QFontMetrics metrics(const Row& r) { return QFontMetrics(font(r)); }

// Trailing blanks draw nothing; they may run under a neighbour.
int advance(const Row& r, const std::string& text)
{
    QString shown = QString::fromStdString(text).replace(QLatin1Char('&'), QString());
    while (shown.endsWith(QLatin1Char(' ')))
        shown.chop(1);
    return metrics(r).horizontalAdvance(shown);
}

// A label is its text's height and, above it, the room for accents it keeps.
QRect labelRect(const Row& r)
{
    const int room = r.accentRoom ? vcl::AccentRoom(font(r)) : 0;
    return {r.left, r.top, advance(r, r.caption), metrics(r).height() + room};
}

bool sizedControl(const Row& r) { return hasOwnSize(r); }

QRect parentClient(const Layout& l, const Row& r)
{
    const Row* p = l.find(r.parent);
    if (!p || p->cls == ControlClass::Form)
        return {0, 0, 1056, 939 - 18}; // above the status bar
    if (p->cls == ControlClass::TabSheet || p->alignClient)
        return {0, 0, kSheetWidth, kSheetHeight};
    return {0, 0, p->width, p->height};
}

} // namespace

TEST(FormsFit, LabelsStayInsideTheirParentAndOffOtherControls)
{
    for (const auto& [texts, l] : layouts()) {
        SCOPED_TRACE(texts);
        std::map<std::string, std::vector<const Row*>> byParent;
        for (const Row& r : l.rows)
            byParent[r.parent].push_back(&r);
        for (const Row& r : l.rows) {
            // The map editor shares places on purpose and shows one of each at a time.
            if (r.cls != ControlClass::Label || r.parent == "MapEditor" || r.caption.empty())
                continue;
            const QRect box = labelRect(r);
            EXPECT_TRUE(parentClient(l, r).contains(box))
                << r.name << " leaves " << r.parent << " at " << box.right() << "," << box.bottom();
            for (const Row* o : byParent[r.parent]) {
                if (o == &r)
                    continue;
                // The version label takes the no-connection label's place when that one is hidden.
                if ((r.name == "LabelVersion" && o->name == "LabelSpojeni") ||
                    (r.name == "LabelSpojeni" && o->name == "LabelVersion"))
                    continue;
                QRect other;
                if (sizedControl(*o))
                    other = QRect(o->left, o->top, o->width, o->height);
                else if (o->cls == ControlClass::Label && !o->caption.empty())
                    other = labelRect(*o);
                else
                    continue;
                EXPECT_FALSE(box.intersects(other)) << r.name << " covers " << o->name;
            }
        }
    }
}

TEST(FormsFit, CaptionsFitTheirControls)
{
    // Room a caption needs besides its text: the check mark, the button edges, the radio mark, the
    // group frame's indents.
    for (const auto& [texts, l] : layouts()) {
        SCOPED_TRACE(texts);
        for (const Row& r : l.rows) {
            switch (r.cls) {
            case ControlClass::CheckBox: EXPECT_LE(18 + advance(r, r.caption), r.width) << r.name; break;
            case ControlClass::Button: EXPECT_LE(8 + advance(r, r.caption), r.width) << r.name; break;
            case ControlClass::GroupBox:
                if (r.width > 0) {
                    EXPECT_LE(16 + advance(r, r.caption), r.width) << r.name;
                }
                break;
            case ControlClass::RadioGroup: {
                EXPECT_LE(16 + advance(r, r.caption), r.width) << r.name;
                const int columns = std::max(1, r.columns);
                const int columnWidth = (r.width - 8) / columns;
                for (const std::string& item : r.items)
                    EXPECT_LE(20 + advance(r, item), columnWidth) << r.name << " " << item;
                const int rows = (static_cast<int>(r.items.size()) + columns - 1) / columns;
                EXPECT_LE(16 + rows * metrics(r).height(), r.height) << r.name;
                break;
            }
            default: break;
            }
        }
    }
}

TEST(FormsFit, EditsShowTheWidestValueOfTheirRange)
{
    // The widest of Min and Max as the edit shows them, with thousands grouped where the up-down
    // groups them, plus the edit's frame and margins.
    const Layout l = MainWindowLayout();
    for (const Row& u : l.rows) {
        if (u.cls != ControlClass::UpDown)
            continue;
        const Row& e = l.at(u.associate);
        auto shown = [&](int v) { return u.thousands ? groupedNumber(v) : std::to_string(v); };
        const int widest = std::max(advance(e, shown(u.min)), advance(e, shown(u.max)));
        EXPECT_LE(widest + 6, e.width) << e.name << " " << shown(u.max);
    }
}
