#pragma once

#include "processor/PluginAudioProcessor.h"

// The plug-in's processor with its folders inside a test's own folder, never the user's.
class TestProcessor : public PluginAudioProcessor
{
public:
    explicit TestProcessor(const juce::File& root);

    juce::File getCommonFolder() override { return commonFolder; }
    juce::File getUserPresetFolder() override { return userPresetFolder; }

    static juce::File commonFolderIn(const juce::File& root);
    static juce::File userPresetFolderIn(const juce::File& root);

    const juce::File commonFolder;
    const juce::File userPresetFolder;
};
