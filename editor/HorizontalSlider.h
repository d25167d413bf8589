/*
 * Declares the mix slider component and the objects it owns.
 */
#pragma once

#include "editor/HorizontalSliderLookAndFeel.h"
#include "kit/SliderAttachment.h"
#include "processor/PluginAudioProcessor.h"

#include <memory>

// The MIX slider between the tube path and the solid path.
class HorizontalSlider : public juce::Component
{
public:
    explicit HorizontalSlider(PluginAudioProcessor& processor);
    ~HorizontalSlider() override;

    void resized() override;

private:
    PluginAudioProcessor& processor;
    // Declared before the slider, which keeps a pointer to it, so it outlives the slider on
    // destruction.
    HorizontalSliderLookAndFeel lookAndFeel;
    std::unique_ptr<juce::Slider> slider;
    // Declared after the slider, so it is destroyed first and never outlives the slider it is
    // bound to.
    std::unique_ptr<tarnwick::SliderAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(HorizontalSlider)
};
