/*
 * Makes the label font from the embedded font data; the static typeface is created on the first
 * call and reused afterwards.
 */
#include "kit/LabelTypeface.h"

#include "BinaryData.h"

namespace tarnwick
{
juce::Font getLabelTypeface()
{
    static const juce::Typeface::Ptr typeface =
        juce::Typeface::createSystemTypefaceFor(BinaryData::label_font_otf, BinaryData::label_font_otfSize);
    return juce::Font(typeface);
}
} // namespace tarnwick
