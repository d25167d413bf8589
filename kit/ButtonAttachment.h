#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace tarnwick
{
// Keeps a button's toggle state and a parameter of a value-tree state in step, as the framework's button
// attachment does, but shows the value the parameter holds rather than the one announced: a host
// announces the value it sent, even one the parameter refused. Does nothing when the state has no such
// parameter.
class ButtonAttachment : private juce::Button::Listener
{
public:
    ButtonAttachment(juce::AudioProcessorValueTreeState& state, const juce::String& parameterId,
                     juce::Button& button);
    ~ButtonAttachment() override;

private:
    void showParameterValue();
    void buttonClicked(juce::Button*) override;

    juce::Button& button;
    juce::RangedAudioParameter* parameter;
    std::unique_ptr<juce::ParameterAttachment> attachment;
    bool ignoreCallbacks = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ButtonAttachment)
};
} // namespace tarnwick
