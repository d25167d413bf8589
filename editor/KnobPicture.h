#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The drawing shared by the three knob look-and-feels: the picture is rescaled once to the largest
// even square that fits the knob (the rescaled copy replaces the stored picture) and drawn turned
// about its centre by up to 298.8 degrees.
namespace KnobPicture
{
// The turn at the top of the travel, in radians (0.83 of a full turn).
inline constexpr float maximumAngle = 5.215044f;

void draw(juce::Graphics& g, juce::Image& knobImage, int x, int y, int width, int height, float sliderPos);
} // namespace KnobPicture
