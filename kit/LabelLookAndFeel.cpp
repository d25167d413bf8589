/*
 * Gives the preset label and the popup menu the same font, the embedded label typeface at
 * labelFontHeight, and paints popup menus on opaque black.
 */
#include "kit/LabelLookAndFeel.h"

#include "kit/LabelTypeface.h"

namespace tarnwick
{
namespace
{
juce::Font labelFont()
{
    // The height is set on the returned copy, so each caller gets a font of the label height.
    auto font = getLabelTypeface();
    font.setHeight(labelFontHeight);
    return font;
}
} // namespace

LabelLookAndFeel::LabelLookAndFeel()
{
    setColour(juce::PopupMenu::backgroundColourId, juce::Colour(0xFF000000));
}

juce::Font LabelLookAndFeel::getLabelFont(juce::Label&)
{
    return labelFont();
}

juce::Font LabelLookAndFeel::getPopupMenuFont()
{
    return labelFont();
}
} // namespace tarnwick
