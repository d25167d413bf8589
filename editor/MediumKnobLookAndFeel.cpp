/*
 * Loads its knob picture once at construction and passes each rotary draw to the shared knob
 * drawing, which centres the picture and turns it by the slider's position.
 */
#include "editor/MediumKnobLookAndFeel.h"

#include "editor/KnobPicture.h"

#include <BinaryData.h>

MediumKnobLookAndFeel::MediumKnobLookAndFeel()
    : knobImage(juce::ImageCache::getFromMemory(BinaryData::knob_small_png, BinaryData::knob_small_pngSize))
{
}

MediumKnobLookAndFeel::~MediumKnobLookAndFeel() = default;

void MediumKnobLookAndFeel::drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height,
                                             float sliderPos, float, float, juce::Slider&)
{
    KnobPicture::draw(g, knobImage, x, y, width, height, sliderPos);
}
