#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

namespace tarnwick
{
// Everything one plug-in instance knows about presets: the bank folders, the catalogue mirrored in
// "files.xml", the current and pending preset, the A/B slots and the state-restored flag.
class PresetManager
{
public:
    PresetManager(juce::AudioProcessor& processor, juce::File commonFolder, juce::File userPresetFolder,
                  juce::AudioProcessorValueTreeState* valueTreeState, juce::String pluginName,
                  juce::String pluginCode);

    // Catalogue
    juce::File getFolder(int folderType);
    void loadCatalogue();

    // Preset operations
    void copyStateToSlots();
    void selectInitialPreset();

    juce::String pluginCode;
    juce::AudioProcessor& processor;
    int activeSlot = 0;
    juce::MemoryBlock slotA;
    juce::MemoryBlock slotB;
    std::array<juce::File, 2> folders; // common folder, user preset folder
    juce::File& commonFolder = folders[0];
    juce::File& userPresetFolder = folders[1];
    juce::ValueTree catalogue;
    juce::ValueTree currentPreset;
    juce::ValueTree pendingPreset;
    juce::String pluginName;
    juce::String powerParameterId;
    juce::AudioProcessorValueTreeState* valueTreeState;
    std::atomic<bool> stateRestored{false};
};
} // namespace tarnwick
