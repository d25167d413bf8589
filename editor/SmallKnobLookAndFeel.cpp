/*
 * Loads its knob picture once at construction and passes each rotary draw to the shared knob
 * drawing, which centres the picture and turns it by the slider's position.
 */
#include "editor/SmallKnobLookAndFeel.h"

#include "editor/KnobPicture.h"

#include <BinaryData.h>

SmallKnobLookAndFeel::SmallKnobLookAndFeel()
    : knobImage(juce::ImageCache::getFromMemory(BinaryData::knob_small_png, BinaryData::knob_small_pngSize))
{
}

SmallKnobLookAndFeel::~SmallKnobLookAndFeel() = default;

void SmallKnobLookAndFeel::drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height,
                                            float sliderPos, float, float, juce::Slider&)
{
    KnobPicture::draw(g, knobImage, x, y, width, height, sliderPos);
}
