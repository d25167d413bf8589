#include "EditorFixture.h"

#include "kit/PresetManager.h"

#include <cmath>

namespace
{
// A processed sine block gives the meters a signal to show.
void playSine(PluginAudioProcessor& processor, float amplitude)
{
    constexpr int samples = 512;
    processor.prepareToPlay(48000.0, samples);
    juce::AudioBuffer<float> buffer(2, samples);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < samples; ++i)
            buffer.setSample(channel, i,
                             amplitude *
                                 std::sin(juce::MathConstants<float>::twoPi * 440.0f * (float)i / 48000.0f));
    juce::MidiBuffer midi;
    processor.processBlock(buffer, midi);
}

// The editor on a processor whose Factory bank holds the default preset, so the menu bar's label shows
// a preset's number and name.
class SnapshotTest : public EditorFixture
{
protected:
    SnapshotTest()
    {
        auto& presets = *processor.presetManager;
        const auto file = presets.getFolder(1).getChildFile(presets.pluginName + ".preset");
        juce::MemoryBlock state;
        processor.getStateInformation(state);
        file.replaceWithData(state.getData(), state.getSize());
        presets.loadCatalogue();
        presets.selectInitialPreset();

        editor.reset();
        editor = std::make_unique<PluginAudioProcessorEditor>(processor);
    }
};
} // namespace

// Renders the whole editor at its default settings with a signal on the meters. The picture goes to
// the file named by BRANTIVEX_EDITOR_SNAPSHOT, or to editor.png in the working folder.
TEST_F(SnapshotTest, RendersTheWholeEditorToAPicture)
{
    playSine(processor, 0.6f);
    tick();
    const auto image = renderEditor();
    ASSERT_EQ(image.getBounds(), juce::Rectangle<int>(0, 0, 1163, 245));
    EXPECT_EQ(processor.presetManager->getPresetFile(processor.presetManager->currentPreset).getFileName(),
              "TIVEX AC GTR.preset");

    const auto target = juce::SystemStats::getEnvironmentVariable("BRANTIVEX_EDITOR_SNAPSHOT", "editor.png");
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile(target);
    file.deleteFile();
    juce::FileOutputStream stream(file);
    ASSERT_TRUE(stream.openedOk());
    juce::PNGImageFormat png;
    EXPECT_TRUE(png.writeImageToStream(image, stream));
}
