#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace tarnwick
{
class PresetManager;

// Processor base of the kit: gives the menu bar the parameter state and the preset folders, and owns
// the preset manager.
class MenuAudioProcessor : public virtual juce::AudioProcessor
{
public:
    MenuAudioProcessor(juce::String shortCode, juce::String displayName,
                       juce::AudioProcessorValueTreeState& state);
    ~MenuAudioProcessor() override;

    virtual juce::AudioProcessorValueTreeState& getValueTreeState() = 0;
    virtual juce::File getCommonFolder();
    virtual juce::File getUserPresetFolder();

    // Creates the preset manager; call it from the most-derived constructor's body, where the folder
    // overrides already dispatch to the derived class.
    void createPresetManager();

    std::unique_ptr<PresetManager> presetManager;
    juce::String pluginName;
    juce::String pluginCode;
    juce::AudioProcessorValueTreeState* parameterState;

    // Held by every save and restore of the plug-in state and by every other change of the parameter
    // tree outside the audio thread, so that a host thread that saves or restores never meets a tree that
    // another thread is changing or replacing. Never taken on the audio thread.
    juce::CriticalSection stateLock;
};
} // namespace tarnwick
