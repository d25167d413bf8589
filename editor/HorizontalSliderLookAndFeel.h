#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Draws the mix slider as its thumb picture alone, at half the picture's size.
class HorizontalSliderLookAndFeel : public juce::LookAndFeel_V4
{
public:
    HorizontalSliderLookAndFeel();
    ~HorizontalSliderLookAndFeel() override;

    void drawLinearSlider(juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                          float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                          juce::Slider& slider) override;

private:
    juce::Image thumbImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(HorizontalSliderLookAndFeel)
};
