#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tarnwick
{
// The height at which the label, its name field and the preset popup menu use the typeface.
constexpr float labelFontHeight = 30.0f;

// A font on the seven-segment typeface of the preset label, made once per process from the embedded
// font; the font has the framework's default height.
juce::Font getLabelTypeface();
} // namespace tarnwick
