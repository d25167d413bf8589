#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Draws the TRIM and MASTER knobs: the knob picture turned with the slider's position.
class MediumKnobLookAndFeel : public juce::LookAndFeel_V4
{
public:
    MediumKnobLookAndFeel();
    ~MediumKnobLookAndFeel() override;

    void drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                          float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

private:
    juce::Image knobImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MediumKnobLookAndFeel)
};
