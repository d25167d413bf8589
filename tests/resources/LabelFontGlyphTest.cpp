#include "kit/LabelTypeface.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Glyph outlines and advances of the label typeface, in the typeface's units (height 1).
class LabelFontGlyphs : public ::testing::Test
{
protected:
    juce::Rectangle<float> inkOf(juce::juce_wchar c) const
    {
        juce::Path outline;
        typeface->getOutlineForGlyph((int)c, outline);
        return outline.getBounds();
    }

    float advance() const
    {
        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        typeface->getGlyphPositions("0", glyphs, offsets);
        return offsets.getLast();
    }

    // The glyph filled into a picture, its baseline at y = 55 and its cell 24 pixels wide.
    juce::Image shapeOf(juce::juce_wchar c) const
    {
        constexpr float height = 60.0f;
        juce::Path outline;
        typeface->getOutlineForGlyph((int)c, outline);
        juce::Image image(juce::Image::SingleChannel, 40, 70, true);
        juce::Graphics g(image);
        g.setColour(juce::Colours::white);
        g.fillPath(outline, juce::AffineTransform::scale(height).translated(5.0f, 55.0f));
        return image;
    }

    static bool samePixels(const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                    return false;
        return true;
    }

    juce::Typeface::Ptr typeface = tarnwick::getLabelTypeface().getTypefacePtr();
};

// The number's point belongs to the digits before it: "00." must not read "00 .". Its ink lies in the
// left part of its own cell, no farther from the digit before it than the next digit would be.
TEST_F(LabelFontGlyphs, FullStopAndCommaSitAtTheLeftOfTheirCell)
{
    ASSERT_NE(typeface, nullptr);
    const float cell = advance();
    const auto digit = inkOf('0');
    const float gapBetweenDigits = cell + digit.getX() - digit.getRight();

    for (const juce::juce_wchar c : {'.', ','})
    {
        const auto ink = inkOf(c);
        ASSERT_FALSE(ink.isEmpty()) << (char)c;
        EXPECT_GE(ink.getX(), 0.0f) << (char)c << " reaches into the cell before it";
        EXPECT_LE(ink.getRight(), cell * 0.25f) << (char)c << " is not at the left of its cell";
        EXPECT_LE(cell + ink.getX() - digit.getRight(), gapBetweenDigits) << (char)c;
    }
}

// Letters and digits that a preset name can hold each have a shape of their own among their kind (a
// seven-segment "v" drawn like "u" would read as the other letter). Shapes are compared as rendered.
TEST_F(LabelFontGlyphs, LettersAndDigitsOfOneKindAreDrawnDifferently)
{
    ASSERT_NE(typeface, nullptr);
    for (const char* kind : {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz", "0123456789"})
    {
        std::vector<juce::Image> shapes;
        for (const char* c = kind; *c != 0; ++c)
            shapes.push_back(shapeOf(*c));
        for (size_t i = 0; i < shapes.size(); ++i)
            for (size_t j = i + 1; j < shapes.size(); ++j)
                EXPECT_FALSE(samePixels(shapes[i], shapes[j]))
                    << kind[i] << " and " << kind[j] << " look alike";
    }
}
} // namespace
