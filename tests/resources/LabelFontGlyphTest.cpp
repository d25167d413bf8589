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
// seven-segment "v" drawn like "u" or an "R" drawn like "P" would read as the other character).
TEST_F(LabelFontGlyphs, LettersAndDigitsOfOneKindAreDrawnDifferently)
{
    ASSERT_NE(typeface, nullptr);
    for (const char* kind : {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz", "0123456789"})
    {
        std::vector<juce::Path> outlines;
        for (const char* c = kind; *c != 0; ++c)
        {
            outlines.emplace_back();
            typeface->getOutlineForGlyph((int)*c, outlines.back());
        }
        for (size_t i = 0; i < outlines.size(); ++i)
            for (size_t j = i + 1; j < outlines.size(); ++j)
                EXPECT_FALSE(outlines[i] == outlines[j]) << kind[i] << " and " << kind[j] << " look alike";
    }
}
} // namespace
