/*
 * Checks the processor's fixed identity and capabilities, the bus layouts it accepts, and lookup
 * of its level meters by exact id. It also checks that prepareToPlay zeroes the meters and where
 * the shared and user preset folders point. Each fixture test builds a fresh test processor on its
 * own temporary folder. The folder is declared first, so it is constructed before the processor
 * that uses it.
 */
#include "support/TemporaryFolder.h"
#include "support/TestProcessor.h"

#include <gtest/gtest.h>

namespace
{
class ProcessorObjectTest : public ::testing::Test
{
protected:
    TemporaryFolder folder;
    TestProcessor processor{folder.getFolder()};
};

const char* const meterIds[] = {"IN_TUBE", "IN_SOLID", "OUT_TUBE", "OUT_SOLID", "OUT_MASTER"};
} // namespace

TEST_F(ProcessorObjectTest, Identity)
{
    EXPECT_EQ(processor.getName(), "Brantivex");
    EXPECT_EQ(processor.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE(processor.acceptsMidi());
    EXPECT_FALSE(processor.producesMidi());
    EXPECT_FALSE(processor.isMidiEffect());
    EXPECT_TRUE(processor.hasEditor());
    EXPECT_EQ(processor.getNumPrograms(), 1);
    // Out-of-range program indices, negative ones included, are accepted and ignored. The current
    // program stays 0 and every program name is empty.
    for (int index : {-1, 0, 1, 7})
    {
        processor.setCurrentProgram(index);
        EXPECT_EQ(processor.getCurrentProgram(), 0);
        EXPECT_EQ(processor.getProgramName(index), "");
    }
    EXPECT_EQ(processor.getTotalNumInputChannels(), 2);
    EXPECT_EQ(processor.getTotalNumOutputChannels(), 2);
    EXPECT_EQ(processor.getBus(true, 0)->getName(), "Input");
    EXPECT_EQ(processor.getBus(false, 0)->getName(), "Output");
}

TEST_F(ProcessorObjectTest, SupportsEqualMonoOrStereoLayoutsOnly)
{
    using Set = juce::AudioChannelSet;
    struct Case
    {
        Set input, output;
        bool supported;
    };
    // Only matching mono or stereo pairs are supported. A mismatch, a layout wider than stereo or
    // a disabled input is rejected.
    const Case cases[] = {
        {Set::mono(), Set::mono(), true},
        {Set::stereo(), Set::stereo(), true},
        {Set::mono(), Set::stereo(), false},
        {Set::stereo(), Set::mono(), false},
        {Set::createLCR(), Set::createLCR(), false},
        {Set::quadraphonic(), Set::quadraphonic(), false},
        {Set::disabled(), Set::stereo(), false},
    };
    for (const auto& c : cases)
    {
        // One bus on each side, matching the processor's single Input and Output buses.
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add(c.input);
        layout.outputBuses.add(c.output);
        EXPECT_EQ(processor.isBusesLayoutSupported(layout), c.supported)
            << c.input.getDescription() << " -> " << c.output.getDescription();
    }
}

TEST_F(ProcessorObjectTest, MeterValuesByExactId)
{
    for (auto* id : meterIds)
    {
        auto* meter = processor.getMeterValue(id);
        ASSERT_NE(meter, nullptr) << id;
        EXPECT_EQ(meter->load(), 0.0f) << id;
        // A second lookup gives the same pointer, so a caller may keep it. The null cases below
        // show the lookup is case-sensitive, does not trim spaces and rejects an empty id.
        EXPECT_EQ(processor.getMeterValue(id), meter) << id;
    }
    EXPECT_EQ(processor.getMeterValue("out_master"), nullptr);
    EXPECT_EQ(processor.getMeterValue(""), nullptr);
    EXPECT_EQ(processor.getMeterValue("OUT_MASTER "), nullptr);
}

TEST_F(ProcessorObjectTest, PrepareResetsTheMeters)
{
    processor.prepareToPlay(44100.0, 64);
    juce::AudioBuffer<float> buffer(2, 64);
    buffer.clear();
    // A single non-zero sample in an otherwise silent block is enough to lift the master output
    // meter above zero.
    buffer.setSample(0, 3, 0.5f);
    juce::MidiBuffer midi;
    processor.processBlock(buffer, midi);
    ASSERT_GT(processor.getMeterValue("OUT_MASTER")->load(), 0.0f);

    processor.prepareToPlay(44100.0, 64);
    for (auto* id : meterIds)
        EXPECT_EQ(processor.getMeterValue(id)->load(), 0.0f) << id;
}

TEST(ProcessorFolders, FollowTheSpecialLocationsAndCreateNothing)
{
    // The real processor's folder operations only build paths; the test processor points its preset
    // manager elsewhere, so asking the base class for the paths touches nothing.
    TemporaryFolder folder;
    TestProcessor processor{folder.getFolder()};
    // The calls below name the base class, which turns off virtual dispatch, so any override in
    // the test processor is bypassed and the real paths are returned.
    auto& base = static_cast<PluginAudioProcessor&>(processor);

    const auto common = base.PluginAudioProcessor::getCommonFolder();
    EXPECT_EQ(common.getFileName(), "Brantivex");
    EXPECT_EQ(common.getParentDirectory().getFileName(), "Tarnwick");
    EXPECT_EQ(common.getParentDirectory().getParentDirectory(),
              juce::File::getSpecialLocation(juce::File::commonApplicationDataDirectory));

    // The user folder lies under the per-user application data location: the same two folder names
    // as the common folder, then Presets/User, joined with the platform's separator.
    const auto user = base.PluginAudioProcessor::getUserPresetFolder();
    EXPECT_EQ(
        user.getRelativePathFrom(juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory)),
        juce::String("Tarnwick/Brantivex/Presets/User")
            .replaceCharacter('/', juce::File::getSeparatorChar()));

#ifdef _WIN32
    // The all-users application data folder and the user's roaming one.
    EXPECT_TRUE(common.getFullPathName().endsWithIgnoreCase(":\\ProgramData\\Tarnwick\\Brantivex"))
        << common.getFullPathName();
    EXPECT_TRUE(
        user.getFullPathName().endsWithIgnoreCase("\\AppData\\Roaming\\Tarnwick\\Brantivex\\Presets\\User"))
        << user.getFullPathName();
#endif
}
