/*
 * Draws a knob picture centred in the slider bounds, turned clockwise in proportion to the
 * slider's position.
 */
#include "editor/KnobPicture.h"

namespace KnobPicture
{
void draw(juce::Graphics& g, juce::Image& knobImage, int x, int y, int width, int height, float sliderPos)
{
    // For example, bounds of 80 by 136 give r 40 and an 80-pixel square, placed 28 pixels down to
    // centre it vertically.
    const int r = juce::jmin(width / 2, height / 2);
    const int side = 2 * r;
    knobImage = knobImage.rescaled(side, side, juce::Graphics::highResamplingQuality);

    const float angle = sliderPos * maximumAngle;
    const float left = (float)x + (float)width * 0.5f - (float)r;
    const float top = (float)y + (float)height * 0.5f - (float)r;
    const auto transform = juce::AffineTransform::rotation(angle, (float)(knobImage.getWidth() / 2),
                                                           (float)(knobImage.getHeight() / 2))
                               .translated(left, top);

    if (knobImage.isValid() && !g.isClipEmpty())
        g.drawImageTransformed(knobImage, transform, false);
}
} // namespace KnobPicture
