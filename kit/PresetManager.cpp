#include "kit/PresetManager.h"

namespace tarnwick
{
PresetManager::PresetManager(juce::AudioProcessor& processorToUse, juce::File commonFolderToUse,
                             juce::File userPresetFolderToUse,
                             juce::AudioProcessorValueTreeState* valueTreeStateToUse, juce::String name,
                             juce::String code)
    : pluginCode(std::move(code)),
      processor(processorToUse), folders{std::move(commonFolderToUse), std::move(userPresetFolderToUse)},
      pluginName(std::move(name)), valueTreeState(valueTreeStateToUse)
{
    loadCatalogue();
}

juce::File PresetManager::getFolder(int)
{
    return {};
}

void PresetManager::loadCatalogue() {}

void PresetManager::copyStateToSlots()
{
    slotA.reset();
    slotB.reset();
    processor.getStateInformation(slotA);
    processor.getStateInformation(slotB);
}

void PresetManager::selectInitialPreset()
{
    pendingPreset = {};
}
} // namespace tarnwick
