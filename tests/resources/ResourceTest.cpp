#include "BinaryData.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstring>
#include <set>

namespace
{
enum class Kind
{
    rgbaPng,
    rgbPng,
    jpeg
};

struct Picture
{
    const char* name;
    const char* data;
    int size;
    int width;
    int height;
    Kind kind;
};

#define BRANTIVEX_PICTURE(id, w, h, kind)                                                                    \
    {                                                                                                        \
#id, BinaryData::id, BinaryData::id##Size, w, h, Kind::kind                                          \
    }

const Picture pictures[] = {
    BRANTIVEX_PICTURE(background_jpg, 2326, 396, jpeg),
    BRANTIVEX_PICTURE(mascot_png, 169, 241, rgbaPng),
    BRANTIVEX_PICTURE(power_light_png, 130, 48, rgbaPng),
    BRANTIVEX_PICTURE(tube_solo_off_png, 82, 53, rgbaPng),
    BRANTIVEX_PICTURE(tube_solo_on_png, 82, 53, rgbaPng),
    BRANTIVEX_PICTURE(solid_solo_off_png, 82, 53, rgbaPng),
    BRANTIVEX_PICTURE(solid_solo_on_png, 82, 53, rgbaPng),
    BRANTIVEX_PICTURE(meter_low_png, 33, 34, rgbaPng),
    BRANTIVEX_PICTURE(meter_mid_png, 33, 34, rgbaPng),
    BRANTIVEX_PICTURE(meter_high_png, 33, 34, rgbaPng),
    BRANTIVEX_PICTURE(knob_big_png, 140, 140, rgbaPng),
    BRANTIVEX_PICTURE(knob_small_png, 96, 97, rgbaPng),
    BRANTIVEX_PICTURE(slider_thumb_png, 38, 45, rgbPng),
    BRANTIVEX_PICTURE(info_png, 2176, 2692, rgbaPng),
    BRANTIVEX_PICTURE(menu_background_png, 2326, 95, rgbPng),
    BRANTIVEX_PICTURE(menu_power_off_png, 22, 22, rgbaPng),
    BRANTIVEX_PICTURE(menu_power_on_png, 22, 22, rgbaPng),
    BRANTIVEX_PICTURE(menu_website_png, 41, 41, rgbaPng),
    BRANTIVEX_PICTURE(menu_website_over_png, 41, 41, rgbaPng),
    BRANTIVEX_PICTURE(menu_info_png, 16, 41, rgbaPng),
    BRANTIVEX_PICTURE(menu_info_over_png, 16, 41, rgbaPng),
    BRANTIVEX_PICTURE(menu_manuals_png, 51, 41, rgbaPng),
    BRANTIVEX_PICTURE(menu_manuals_over_png, 51, 41, rgbaPng),
    BRANTIVEX_PICTURE(menu_load_png, 40, 41, rgbaPng),
    BRANTIVEX_PICTURE(menu_load_over_png, 40, 41, rgbaPng),
    BRANTIVEX_PICTURE(menu_presets_png, 40, 41, rgbaPng),
    BRANTIVEX_PICTURE(menu_presets_over_png, 40, 41, rgbaPng),
    BRANTIVEX_PICTURE(menu_previous_png, 26, 41, rgbaPng),
    BRANTIVEX_PICTURE(menu_previous_over_png, 26, 41, rgbaPng),
    BRANTIVEX_PICTURE(menu_next_png, 26, 41, rgbaPng),
    BRANTIVEX_PICTURE(menu_next_over_png, 26, 41, rgbaPng),
    BRANTIVEX_PICTURE(menu_save_png, 41, 41, rgbaPng),
    BRANTIVEX_PICTURE(menu_save_over_png, 41, 41, rgbaPng),
    BRANTIVEX_PICTURE(menu_delete_png, 32, 41, rgbaPng),
    BRANTIVEX_PICTURE(menu_delete_over_png, 32, 41, rgbaPng),
    BRANTIVEX_PICTURE(menu_a_off_png, 34, 33, rgbaPng),
    BRANTIVEX_PICTURE(menu_a_on_png, 34, 33, rgbaPng),
    BRANTIVEX_PICTURE(menu_copy_png, 35, 33, rgbaPng),
    BRANTIVEX_PICTURE(menu_copy_over_png, 35, 33, rgbaPng),
    BRANTIVEX_PICTURE(menu_b_off_png, 24, 33, rgbaPng),
    BRANTIVEX_PICTURE(menu_b_on_png, 24, 33, rgbaPng),
};

#undef BRANTIVEX_PICTURE

const auto* bytes(const Picture& p)
{
    return reinterpret_cast<const unsigned char*>(p.data);
}

juce::uint32 bigEndian32(const unsigned char* b)
{
    return (juce::uint32(b[0]) << 24) | (juce::uint32(b[1]) << 16) | (juce::uint32(b[2]) << 8) | b[3];
}

juce::Image decode(const Picture& p)
{
    return juce::ImageCache::getFromMemory(p.data, p.size);
}

juce::Image decode(const char* data, int size)
{
    return juce::ImageCache::getFromMemory(data, size);
}

class ResourcePictures : public ::testing::TestWithParam<Picture>
{
};

std::string pictureName(const ::testing::TestParamInfo<Picture>& info)
{
    return info.param.name;
}

TEST_P(ResourcePictures, DecodesWithTheListedSizeAndAlphaChannel)
{
    const auto& p = GetParam();
    const auto image = decode(p);
    ASSERT_TRUE(image.isValid());
    EXPECT_EQ(image.getWidth(), p.width);
    EXPECT_EQ(image.getHeight(), p.height);
    const bool alpha = p.kind == Kind::rgbaPng;
    EXPECT_EQ(image.hasAlphaChannel(), alpha);
    EXPECT_EQ(image.getFormat(), alpha ? juce::Image::ARGB : juce::Image::RGB);
}

// The file headers: 8-bit, non-interlaced PNGs of the listed colour type; a baseline three-component JPEG.
TEST_P(ResourcePictures, FileHeaderHasTheListedFormat)
{
    const auto& p = GetParam();
    const auto* b = bytes(p);
    if (p.kind == Kind::jpeg)
    {
        ASSERT_GT(p.size, 4);
        ASSERT_EQ(b[0], 0xFF);
        ASSERT_EQ(b[1], 0xD8);
        int frameMarker = 0;
        for (int i = 2; i + 9 < p.size && frameMarker == 0;)
        {
            ASSERT_EQ(b[i], 0xFF);
            const int marker = b[i + 1];
            const int length = (b[i + 2] << 8) | b[i + 3];
            if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            {
                frameMarker = marker;
                EXPECT_EQ(b[i + 4], 8); // precision
                EXPECT_EQ((b[i + 5] << 8) | b[i + 6], p.height);
                EXPECT_EQ((b[i + 7] << 8) | b[i + 8], p.width);
                EXPECT_EQ(b[i + 9], 3); // components
            }
            i += 2 + length;
        }
        EXPECT_EQ(frameMarker, 0xC0) << "not a baseline JPEG";
        return;
    }

    static const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ASSERT_GT(p.size, 33);
    ASSERT_EQ(std::memcmp(b, signature, sizeof(signature)), 0);
    ASSERT_EQ(std::memcmp(b + 12, "IHDR", 4), 0);
    EXPECT_EQ(bigEndian32(b + 16), juce::uint32(p.width));
    EXPECT_EQ(bigEndian32(b + 20), juce::uint32(p.height));
    EXPECT_EQ(b[24], 8);                               // bit depth
    EXPECT_EQ(b[25], p.kind == Kind::rgbaPng ? 6 : 2); // colour type
    EXPECT_EQ(b[28], 0);                               // interlace
}

INSTANTIATE_TEST_SUITE_P(All, ResourcePictures, ::testing::ValuesIn(pictures), pictureName);

TEST(Resources, EveryEmbeddedFileIsListed)
{
    std::set<std::string> listed;
    for (const auto& p : pictures)
        listed.insert(p.name);
    listed.insert("label_font_otf");

    std::set<std::string> embedded;
    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
        embedded.insert(BinaryData::namedResourceList[i]);
    EXPECT_EQ(embedded, listed);
}

// Pictures with transparent surroundings have clear corners and an opaque middle.
TEST(Resources, RoundAndIconPicturesHaveTransparentCorners)
{
    const std::pair<const char*, int> cases[] = {
        {BinaryData::knob_big_png, BinaryData::knob_big_pngSize},
        {BinaryData::knob_small_png, BinaryData::knob_small_pngSize},
        {BinaryData::meter_low_png, BinaryData::meter_low_pngSize},
        {BinaryData::meter_mid_png, BinaryData::meter_mid_pngSize},
        {BinaryData::meter_high_png, BinaryData::meter_high_pngSize},
        {BinaryData::power_light_png, BinaryData::power_light_pngSize},
        {BinaryData::tube_solo_on_png, BinaryData::tube_solo_on_pngSize},
        {BinaryData::solid_solo_off_png, BinaryData::solid_solo_off_pngSize},
    };
    for (const auto& [data, size] : cases)
    {
        const auto image = decode(data, size);
        const int w = image.getWidth() - 1, h = image.getHeight() - 1;
        for (const auto& corner : {juce::Point<int>(0, 0), {w, 0}, {0, h}, {w, h}})
            EXPECT_EQ(image.getPixelAt(corner.x, corner.y).getAlpha(), 0) << image.getWidth() << "x" << h + 1;
        EXPECT_EQ(image.getPixelAt(w / 2, h / 2).getAlpha(), 255) << image.getWidth() << "x" << h + 1;
    }
}

TEST(Resources, MenuButtonPicturesHaveTransparentSurroundings)
{
    for (const auto& p : pictures)
    {
        if (std::strncmp(p.name, "menu_", 5) != 0 || p.kind != Kind::rgbaPng)
            continue;
        const auto image = decode(p);
        int opaque = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                opaque += image.getPixelAt(x, y).getAlpha() > 200 ? 1 : 0;
        EXPECT_EQ(image.getPixelAt(0, 0).getAlpha(), 0) << p.name;
        EXPECT_GT(opaque, 10) << p.name << " shows no icon";
    }
}

// Knob faces: the unrotated picture shows the pointer at seven o'clock, not at five o'clock.
TEST(Resources, KnobPointerSitsAtSevenOClock)
{
    for (const auto& p : {pictures[10], pictures[11]})
    {
        const auto image = decode(p);
        const float cx = (float)image.getWidth() * 0.5f, cy = (float)image.getHeight() * 0.5f;
        const float r = 0.85f * 0.5f * (float)juce::jmin(image.getWidth(), image.getHeight());
        auto brightnessAt = [&](float degreesFromTwelve)
        {
            const float a = juce::degreesToRadians(degreesFromTwelve);
            return image
                .getPixelAt(juce::roundToInt(cx + r * std::sin(a)), juce::roundToInt(cy - r * std::cos(a)))
                .getBrightness();
        };
        EXPECT_GT(brightnessAt(210.0f), 0.7f) << p.name;
        for (float other : {150.0f, 30.0f, 330.0f, 90.0f, 270.0f})
            EXPECT_LT(brightnessAt(other), 0.4f) << p.name << " at " << other;
    }
}

// The mascot is opaque except for its eyes, which lie over the eye meter's box of the panel when the
// picture is fitted into its 93 x 117 box at (536, 18).
TEST(Resources, MascotEyesLieOverTheEyeMeter)
{
    const auto image = decode(pictures[1]);
    const auto placed = juce::RectanglePlacement(juce::RectanglePlacement::centred)
                            .appliedTo(image.getBounds().toFloat(), juce::Rectangle<float>(536, 18, 93, 117));
    const float scale = placed.getWidth() / (float)image.getWidth();
    const juce::Rectangle<float> eyeMeter(553, 47, 58, 24);
    int seeThrough = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const int alpha = image.getPixelAt(x, y).getAlpha();
            if (alpha == 255)
                continue;
            ++seeThrough;
            EXPECT_GE(alpha, 64);
            EXPECT_LE(alpha, 96);
            const juce::Rectangle<float> onPanel(placed.getX() + (float)x * scale,
                                                 placed.getY() + (float)y * scale, scale, scale);
            EXPECT_TRUE(eyeMeter.contains(onPanel)) << "pixel " << x << ", " << y;
        }
    EXPECT_GT(seeThrough, 500);
}

juce::Typeface::Ptr labelTypeface()
{
    return juce::Typeface::createSystemTypefaceFor(BinaryData::label_font_otf,
                                                   (size_t)BinaryData::label_font_otfSize);
}

TEST(LabelFont, IsAnOpenTypeFontWithCffOutlines)
{
    ASSERT_GT(BinaryData::label_font_otfSize, 4);
    EXPECT_EQ(std::memcmp(BinaryData::label_font_otf, "OTTO", 4), 0);
    const auto typeface = labelTypeface();
    ASSERT_NE(typeface, nullptr);
    EXPECT_EQ(typeface->getName(), "Brantivex Segment");
}

// Every printable ASCII character has its own glyph (not the box of a missing one), inside a cell of one
// common advance.
TEST(LabelFont, CoversPrintableAsciiWithEqualAdvances)
{
    const auto typeface = labelTypeface();
    ASSERT_NE(typeface, nullptr);

    juce::Path missing;
    typeface->getOutlineForGlyph(0xE000, missing);
    ASSERT_FALSE(missing.isEmpty()) << "the missing-glyph box is needed to tell missing glyphs apart";

    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    typeface->getGlyphPositions("0", glyphs, offsets);
    ASSERT_EQ(offsets.size(), 2);
    const float advance = offsets[1];

    for (juce::juce_wchar c = 0x20; c <= 0x7E; ++c)
    {
        glyphs.clearQuick();
        offsets.clearQuick();
        typeface->getGlyphPositions(juce::String::charToString(c), glyphs, offsets);
        ASSERT_EQ(glyphs.size(), 1) << (int)c;
        EXPECT_EQ(glyphs[0], (int)c);
        EXPECT_FLOAT_EQ(offsets[1], advance) << (int)c;

        juce::Path outline;
        typeface->getOutlineForGlyph((int)c, outline);
        if (c == ' ')
            EXPECT_TRUE(outline.isEmpty());
        else
        {
            EXPECT_FALSE(outline.isEmpty()) << (char)c;
            EXPECT_NE(outline.getBounds(), missing.getBounds()) << (char)c;
        }
    }
}
} // namespace
