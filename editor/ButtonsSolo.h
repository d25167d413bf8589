#pragma once

#include "kit/ButtonAttachment.h"
#include "processor/PluginAudioProcessor.h"

#include <memory>

// A picture button that switches one bool parameter and is lit while the parameter is on.
class ButtonsSolo : public juce::Component
{
public:
    ButtonsSolo(PluginAudioProcessor& processor, juce::String parameterId);
    ~ButtonsSolo() override;

    // Decodes the normal and the lit picture and hands them to the button.
    void setImages(const void* normalData, int normalSize, const void* downData, int downSize);

    void resized() override;

private:
    void applyImages();

    PluginAudioProcessor* processor;
    juce::Image downImage;
    juce::Image normalImage;
    std::unique_ptr<juce::ImageButton> button;
    std::unique_ptr<tarnwick::ButtonAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ButtonsSolo)
};
