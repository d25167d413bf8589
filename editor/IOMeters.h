#pragma once

#include "processor/PluginAudioProcessor.h"

#include <memory>

// A lamp meter: shows a low, middle or high lamp picture for one meter value's level in decibels, or
// no lamp for quiet signals and while the power is off.
class IOMeters : public juce::Component, public juce::Timer
{
public:
    IOMeters(PluginAudioProcessor& processor, juce::String meterId);
    ~IOMeters() override;

    void resized() override;
    void timerCallback() override;

    // Shows the lamp for a level in decibels.
    void updateLamp(float levelInDecibels);

private:
    PluginAudioProcessor* processor;
    juce::String meterId;
    std::unique_ptr<juce::Image> lowImage;
    std::unique_ptr<juce::Image> midImage;
    std::unique_ptr<juce::Image> highImage;
    std::unique_ptr<juce::ImageComponent> lamp;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(IOMeters)
};
