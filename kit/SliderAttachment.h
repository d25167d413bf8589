#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace tarnwick
{
// Keeps a slider and a parameter of a value-tree state in step, as the framework's slider attachment does,
// but shows the value the parameter holds rather than the one announced: a host announces the value it
// sent, even one the parameter refused. Does nothing when the state has no such parameter.
class SliderAttachment : private juce::Slider::Listener
{
public:
    SliderAttachment(juce::AudioProcessorValueTreeState& state, const juce::String& parameterId,
                     juce::Slider& slider);
    ~SliderAttachment() override;

private:
    void showParameterValue();
    void sliderValueChanged(juce::Slider*) override;
    void sliderDragStarted(juce::Slider*) override;
    void sliderDragEnded(juce::Slider*) override;

    juce::Slider& slider;
    juce::RangedAudioParameter* parameter;
    std::unique_ptr<juce::ParameterAttachment> attachment;
    bool ignoreCallbacks = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SliderAttachment)
};
} // namespace tarnwick
