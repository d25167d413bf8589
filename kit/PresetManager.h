#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <functional>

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

    // Catalogue. Folder types: 0 common folder, 1 Factory bank, 2 Artists bank, 3 User bank.
    juce::File getFolder(int folderType);
    juce::ValueTree scanFolder(const juce::File& folder);
    juce::ValueTree buildCatalogue();
    void loadCatalogue();
    void refreshCatalogue();
    void writeCatalogue();

    // Lookups. Bank index: 0 Factory, 1 Artists, 2 User, -1 in no bank.
    juce::ValueTree getBankRoot(int bank);
    int getBankIndex(juce::ValueTree node);
    // The bank index that a node placed below the parent would have.
    int getBankIndexBelow(const juce::ValueTree& parent);
    int getCurrentBankIndex();
    juce::ValueTree getDefaultPresetNode();
    juce::ValueTree findPresetByPath(const juce::ValueTree& tree, const juce::String& path);

    // Preset operations
    juce::File getPresetFile(juce::ValueTree node);
    // The file of a node with that name placed below the parent.
    juce::File getPresetFileBelow(const juce::ValueTree& parent, const juce::String& name);
    void selectPreset(const juce::ValueTree& node);
    void loadPresetFile(const juce::File& file);
    void setNewPresetName(const juce::String& newName);
    // The file that saveCurrentPreset would write now.
    juce::File getFileToSave();
    // False when the file could not be written; the catalogue and the current preset then stay as they were.
    bool saveCurrentPreset();
    // True when the current preset is a preset of the User bank, whose file a delete removes.
    bool canDeleteCurrentPreset();
    void deleteCurrentPreset();
    void selectInitialPreset();
    void copyStateToSlots();

    // Runs the action while no other thread saves or restores the processor's state (a kit processor's
    // state lock held), so that it sees and leaves the state whole.
    void withStateLocked(const std::function<void()>& action);

    // Asks the installer service whether a newer version exists.
    bool isUpdateAvailable();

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

    // Test hooks for the update query: the installer service's base address (ending in a slash) and the
    // request's time-out. The product never changes them.
    juce::String installerServiceUrl{TARNWICK_INSTALLER_SERVICE_URL};
    int updateQueryTimeoutMs = 30000;

private:
    // True when the pending preset is saved as a node of its own rather than over the current preset.
    bool savesAsNewPreset() const;
    juce::ValueTree getParentForNewPreset();
    static bool writePresetFile(const juce::File& file, const juce::MemoryBlock& state);
};
} // namespace tarnwick
