// The committed pictures: present, listed in the resource file, of the sizes the layouts expect,
// and the two photographs in JPEG.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "forms/layout.h"

using namespace korvane::forms;

namespace {

// A file that cannot be opened gives an empty vector and no error, so the picture test checks for
// empty data before it reads a size.
std::vector<uint8_t> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The -1 values mean that no size could be read. They match no expected size, so a damaged file
// fails the comparison.
struct Size {
    int w = -1, h = -1;
};

// The first chunk of a PNG is IHDR, with its type at bytes 12 to 15, its width at 16 and its
// height at 20, both with the high byte first. That needs 24 bytes.
Size pngSize(const std::vector<uint8_t>& d)
{
    if (d.size() < 24 || d[0] != 0x89 || d[1] != 'P' || d[12] != 'I' || d[15] != 'R')
        return {};
    auto be32 = [&](size_t i) { return int(d[i] << 24 | d[i + 1] << 16 | d[i + 2] << 8 | d[i + 3]); };
    return {be32(16), be32(20)};
}

Size jpegSize(const std::vector<uint8_t>& d)
{
    if (d.size() < 4 || d[0] != 0xFF || d[1] != 0xD8)
        return {};
    size_t i = 2;
    // The bound keeps d[i + 8], the last byte read in a step, inside the data.
    while (i + 9 < d.size()) {
        if (d[i] != 0xFF)
            return {};
        const uint8_t marker = d[i + 1];
        const size_t len = size_t(d[i + 2] << 8 | d[i + 3]);
        // These frame headers hold the height at i + 5 and the width at i + 7, so the two are
        // swapped for Size.
        if (marker >= 0xC0 && marker <= 0xC3)
            return {int(d[i + 7] << 8 | d[i + 8]), int(d[i + 5] << 8 | d[i + 6])};
        // The length counts its own two bytes but not the two of the marker, hence the extra 2.
        i += 2 + len;
    }
    return {};
}

} // namespace

TEST(FormsPictures, EveryPictureIsCommittedListedAndOfItsSize)
{
    const std::string root = KORVANE_SOURCE_DIR;
    const std::vector<uint8_t> qrcBytes = readFile(root + "/forms/forms.qrc");
    const std::string qrc(qrcBytes.begin(), qrcBytes.end());
    struct Expect {
        Picture p;
        int w, h;
        bool jpeg;
    };
    const Expect pictures[] = {
        {Picture::Logo, 200, 44, true},       {Picture::About, 534, 550, true},    {Picture::Icon, 32, 32, false},
        {Picture::GlyphNew, 32, 16, false},   {Picture::GlyphOpen, 32, 16, false}, {Picture::GlyphSave, 32, 16, false},
        {Picture::GlyphPrint, 32, 16, false}, {Picture::GlyphUndo, 32, 16, false}, {Picture::GlyphRedo, 32, 16, false},
        {Picture::ArrowUp, 9, 6, false},      {Picture::ArrowDown, 9, 6, false},
    };
    for (const Expect& e : pictures) {
        const std::string res = picturePath(e.p);
        SCOPED_TRACE(res);
        ASSERT_EQ(res.rfind(":/forms/", 0), 0u);
        // The prefix ":/forms/" has eight characters. What remains is both the entry in forms.qrc
        // and the path below the forms folder.
        const std::string rel = res.substr(8);
        EXPECT_NE(qrc.find("<file>" + rel + "</file>"), std::string::npos);
        const std::vector<uint8_t> data = readFile(root + "/forms/" + rel);
        ASSERT_FALSE(data.empty());
        const Size s = e.jpeg ? jpegSize(data) : pngSize(data);
        EXPECT_EQ(s.w, e.w);
        EXPECT_EQ(s.h, e.h);
    }
    EXPECT_EQ(picturePath(Picture::None), "");
}

TEST(FormsPictures, LayoutsCarryThePicturesWhereTheyBelong)
{
    const Layout l = MainWindowLayout();
    EXPECT_EQ(l.at("ImageLogo2").picture, Picture::Logo);
    EXPECT_TRUE(l.at("ImageLogo2").transparent);
    EXPECT_EQ(l.at("FormHlav").picture, Picture::Icon);
    EXPECT_EQ(l.at("SpeedButtonZpet").picture, Picture::GlyphUndo);
    EXPECT_EQ(l.at("SpeedButtonZnovu").picture, Picture::GlyphRedo);
    EXPECT_EQ(l.at("SpeedButton6").picture, Picture::GlyphNew);
    // Spin buttons carry two pictures, one per arrow.
    for (const char* spin : {"CSpinButtonPolohaA", "CSpinButtonPolohaB"}) {
        EXPECT_EQ(l.at(spin).picture, Picture::ArrowUp) << spin;
        EXPECT_EQ(l.at(spin).downPicture, Picture::ArrowDown) << spin;
    }
}
