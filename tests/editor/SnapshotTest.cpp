#include "EditorFixture.h"

#include "kit/MenuComponent.h"
#include "kit/PresetManager.h"

#include <cmath>
#include <functional>
#include <vector>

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

    juce::Rectangle<int> inEditor(juce::Component& component) const
    {
        return editor->getLocalArea(&component, component.getLocalBounds());
    }

    juce::Rectangle<int> inEditor(PanelChild child) const { return inEditor(panelChild(child)); }

    // Pixels of the area whose colour passes the test.
    static int countPixels(const juce::Image& image, juce::Rectangle<int> area,
                           const std::function<bool(juce::Colour)>& test)
    {
        int count = 0;
        area = area.getIntersection(image.getBounds());
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                count += test(image.getPixelAt(x, y)) ? 1 : 0;
        return count;
    }

    static std::vector<juce::Point<int>> changedPixels(const juce::Image& a, const juce::Image& b)
    {
        std::vector<juce::Point<int>> changed;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                    changed.push_back({x, y});
        return changed;
    }

    // Checks that every changed pixel lies in one of the areas and that each area holds at least its
    // share of them.
    static void expectChangesOnlyIn(const std::vector<juce::Point<int>>& changed,
                                    const std::vector<std::pair<juce::Rectangle<int>, int>>& areas)
    {
        std::vector<int> inArea(areas.size(), 0);
        int outside = 0;
        for (const auto& point : changed)
        {
            bool placed = false;
            for (size_t i = 0; i < areas.size(); ++i)
                if (areas[i].first.contains(point))
                {
                    ++inArea[i];
                    placed = true;
                }
            outside += placed ? 0 : 1;
        }
        EXPECT_EQ(outside, 0);
        for (size_t i = 0; i < areas.size(); ++i)
            EXPECT_GE(inArea[i], areas[i].second) << areas[i].first.toString();
    }

    tarnwick::Label& presetLabel() const { return *menuBar().presetLabel; }

    static bool isRed(juce::Colour c) { return c.getRed() > 100 && c.getGreen() < 60 && c.getBlue() < 60; }
};

const PanelChild lampMeters[] = {inTubeMeterChild, outTubeMeterChild, inSolidMeterChild, outSolidMeterChild,
                                 outMasterMeterChild};
} // namespace

TEST_F(SnapshotTest, LabelShowsTheDefaultPresetsNumberAndName)
{
    const auto image = renderEditor();
    auto& label = presetLabel();
    ASSERT_EQ(label.nameLabel.getText(), "TIVEX AC GTR");

    // The number "00." stands left of the name field, the name in it, both red on the dark label.
    const auto area = inEditor(label);
    const auto nameArea =
        editor->getLocalArea(&label.nameLabel, label.nameLabel.getLocalBounds()).getIntersection(area);
    const auto numberArea = area.withRight(nameArea.getX());
    EXPECT_GE(countPixels(image, numberArea, isRed), 30) << numberArea.toString();
    EXPECT_GE(countPixels(image, nameArea, isRed), 100) << nameArea.toString();
}

TEST_F(SnapshotTest, EachKnobIsDrawnAtItsPlace)
{
    const auto withKnobs = renderEditor();
    auto& knobs = panelChild(knobsChild);
    knobs.setVisible(false);
    const auto withoutKnobs = renderEditor();
    knobs.setVisible(true);

    std::vector<std::pair<juce::Rectangle<int>, int>> places;
    for (auto* knob : knobs.getChildren())
    {
        const auto bounds = inEditor(*knob);
        // A round face covers more than half of its square.
        const auto side = juce::jmin(bounds.getWidth(), bounds.getHeight());
        places.push_back({bounds, side * side / 2});
    }
    ASSERT_EQ(places.size(), 12u);
    expectChangesOnlyIn(changedPixels(withKnobs, withoutKnobs), places);
}

TEST_F(SnapshotTest, LitMetersShowWhereTheyStand)
{
    setParameter("POWER", 1.0f);
    playSine(processor, 0.6f);
    tick();
    for (auto meter : lampMeters)
        ASSERT_TRUE(panelChild(meter).getChildComponent(0)->isVisible()) << meter;
    const auto lit = renderEditor();

    for (const auto* id : {"IN_TUBE", "IN_SOLID", "OUT_TUBE", "OUT_SOLID", "OUT_MASTER"})
        setMeter(id, 0.0f);
    tick();
    const auto dark = renderEditor();

    // Each lamp goes out in its own place, and the eyes change colour.
    std::vector<std::pair<juce::Rectangle<int>, int>> places;
    for (auto meter : lampMeters)
        places.push_back({inEditor(meter), inEditor(meter).getHeight() * 4});
    places.push_back({inEditor(eyesMeterChild), 10});
    expectChangesOnlyIn(changedPixels(lit, dark), places);
}

// Renders the whole editor at its default settings with a signal on the meters. The picture is written
// only to the file that BRANTIVEX_EDITOR_SNAPSHOT names; without it nothing is written.
TEST_F(SnapshotTest, RendersTheWholeEditorAndWritesItOnlyWhenAsked)
{
    const auto inWorkingFolder = juce::File::getCurrentWorkingDirectory().getChildFile("editor.png");
    const auto existedBefore = inWorkingFolder.exists();
    const auto modifiedBefore = inWorkingFolder.getLastModificationTime();

    playSine(processor, 0.6f);
    tick();
    const auto image = renderEditor();
    ASSERT_EQ(image.getBounds(), juce::Rectangle<int>(0, 0, 1163, 245));
    EXPECT_EQ(processor.presetManager->getPresetFile(processor.presetManager->currentPreset).getFileName(),
              "TIVEX AC GTR.preset");

    const auto target = juce::SystemStats::getEnvironmentVariable("BRANTIVEX_EDITOR_SNAPSHOT", {});
    if (target.isEmpty())
    {
        EXPECT_EQ(inWorkingFolder.exists(), existedBefore);
        EXPECT_EQ(inWorkingFolder.getLastModificationTime(), modifiedBefore);
        return;
    }

    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile(target);
    file.deleteFile();
    {
        juce::FileOutputStream stream(file);
        ASSERT_TRUE(stream.openedOk());
        juce::PNGImageFormat png;
        EXPECT_TRUE(png.writeImageToStream(image, stream));
    }
    EXPECT_EQ(juce::ImageFileFormat::loadFrom(file).getBounds(), image.getBounds());
}
