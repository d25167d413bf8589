/*
 * Keeps the plug-in's names and parameter state and builds the preset manager from them and from
 * the two folder hooks. Here both hooks return an empty File, so a processor that does not
 * override them hands the manager empty folders.
 */
#include "kit/MenuAudioProcessor.h"

#include "kit/PresetManager.h"

namespace tarnwick
{
MenuAudioProcessor::MenuAudioProcessor(juce::String shortCode, juce::String displayName,
                                       juce::AudioProcessorValueTreeState& state)
    : pluginName(std::move(displayName)), pluginCode(std::move(shortCode)), parameterState(&state)
{
}

MenuAudioProcessor::~MenuAudioProcessor() = default;

juce::File MenuAudioProcessor::getCommonFolder()
{
    return {};
}

juce::File MenuAudioProcessor::getUserPresetFolder()
{
    return {};
}

void MenuAudioProcessor::createPresetManager()
{
    // The user folder is asked for before the common folder; both are moved into the manager,
    // which also gets this processor itself.
    auto userFolder = getUserPresetFolder();
    auto commonFolder = getCommonFolder();
    presetManager = std::make_unique<PresetManager>(*this, std::move(commonFolder), std::move(userFolder),
                                                    parameterState, pluginName, pluginCode);
}
} // namespace tarnwick
