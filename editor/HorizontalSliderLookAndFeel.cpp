/*
 * Draws the mix slider as its thumb picture alone, loaded once at construction and drawn at half
 * size, with no track.
 */
#include "editor/HorizontalSliderLookAndFeel.h"

#include <BinaryData.h>

HorizontalSliderLookAndFeel::HorizontalSliderLookAndFeel()
    : thumbImage(
          juce::ImageCache::getFromMemory(BinaryData::slider_thumb_png, BinaryData::slider_thumb_pngSize))
{
}

HorizontalSliderLookAndFeel::~HorizontalSliderLookAndFeel() = default;

void HorizontalSliderLookAndFeel::drawLinearSlider(juce::Graphics& g, int, int y, int, int height,
                                                   float sliderPos, float, float, juce::Slider::SliderStyle,
                                                   juce::Slider&)
{
    // With no picture, nothing at all is drawn.
    if (thumbImage.isNull())
        return;

    const int imageWidth = thumbImage.getWidth();
    const int imageHeight = thumbImage.getHeight();
    const int w2 = imageWidth / 2;
    const int h2 = imageHeight / 2;
    // The halved sizes centre the thumb on the slider position and on the bounds' vertical middle.
    // A 40 by 60 picture becomes 20 by 30, so at position 50, in bounds 38 high starting at y 0,
    // it lands at left 40, top 4.
    const int left = (int)sliderPos - w2 / 2;
    const int top = y + height / 2 - h2 / 2;
    g.drawImage(thumbImage, left, top, w2, h2, 0, 0, imageWidth, imageHeight, false);
}
