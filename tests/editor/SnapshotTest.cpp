#include "EditorFixture.h"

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

using SnapshotTest = EditorFixture;
} // namespace

// Renders the whole editor at its default settings with a signal on the meters. The picture goes to
// the file named by BRANTIVEX_EDITOR_SNAPSHOT, or to editor.png in the working folder.
TEST_F(SnapshotTest, RendersTheWholeEditorToAPicture)
{
    playSine(processor, 0.6f);
    tick();
    const auto image = renderEditor();
    ASSERT_EQ(image.getBounds(), juce::Rectangle<int>(0, 0, 1163, 245));

    const auto target = juce::SystemStats::getEnvironmentVariable("BRANTIVEX_EDITOR_SNAPSHOT", "editor.png");
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile(target);
    file.deleteFile();
    juce::FileOutputStream stream(file);
    ASSERT_TRUE(stream.openedOk());
    juce::PNGImageFormat png;
    EXPECT_TRUE(png.writeImageToStream(image, stream));
}
