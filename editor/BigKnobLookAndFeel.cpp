/*
 * Loads the big knob picture once at construction and passes each rotary draw to the shared knob
 * drawing, which centres the picture and turns it by the slider's position.
 */
#include "editor/BigKnobLookAndFeel.h"

#include "editor/KnobPicture.h"

#include <BinaryData.h>

BigKnobLookAndFeel::BigKnobLookAndFeel()
    : knobImage(juce::ImageCache::getFromMemory(BinaryData::knob_big_png, BinaryData::knob_big_pngSize))
{
}

BigKnobLookAndFeel::~BigKnobLookAndFeel() = default;

void BigKnobLookAndFeel::drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height,
                                          float sliderPos, float, float, juce::Slider&)
{
    KnobPicture::draw(g, knobImage, x, y, width, height, sliderPos);
}
