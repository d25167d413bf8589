#pragma once

#include "processor/PluginAudioProcessor.h"

// The master meter seen through the mascot's eyes: a fill from orange toward red as the master peak
// rises to full scale, dim grey while the power is off.
class TivexEyesMeter : public juce::Component, public juce::Timer
{
public:
    explicit TivexEyesMeter(PluginAudioProcessor& processor);
    ~TivexEyesMeter() override;

    void paint(juce::Graphics& g) override;
    void timerCallback() override;

private:
    PluginAudioProcessor* processor;
    double level;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TivexEyesMeter)
};
