#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Draws the frequency, Q and gain knobs: the knob picture turned with the slider's position.
class BigKnobLookAndFeel : public juce::LookAndFeel_V4
{
public:
    BigKnobLookAndFeel();
    ~BigKnobLookAndFeel() override;

    void drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                          float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

private:
    juce::Image knobImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(BigKnobLookAndFeel)
};
