#include "support/TestProcessor.h"

#include "kit/PresetManager.h"
#include "support/LocalHttpServer.h"

TestProcessor::TestProcessor(const juce::File& root)
    : juce::AudioProcessor(busesProperties()), PluginAudioProcessor(DeferredSetUp{}),
      commonFolder(commonFolderIn(root)), userPresetFolder(userPresetFolderIn(root))
{
    finishConstruction();

    // The update query that every menu bar makes goes to a local port where nothing listens, never to
    // the installer service.
    presetManager->installerServiceUrl =
        "http://127.0.0.1:" + juce::String(LocalHttpServer::findUnusedPort()) + "/";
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
