#include "support/TestProcessor.h"

TestProcessor::TestProcessor(const juce::File& root)
    : juce::AudioProcessor(busesProperties()), PluginAudioProcessor(DeferredSetUp{}),
      commonFolder(commonFolderIn(root)), userPresetFolder(userPresetFolderIn(root))
{
    finishConstruction();
}

juce::File TestProcessor::commonFolderIn(const juce::File& root)
{
    return root.getChildFile("common").getChildFile("Tarnwick").getChildFile("Brantivex");
}

juce::File TestProcessor::userPresetFolderIn(const juce::File& root)
{
    return root.getChildFile("user")
        .getChildFile("Tarnwick")
        .getChildFile("Brantivex")
        .getChildFile("Presets")
        .getChildFile("User");
}
