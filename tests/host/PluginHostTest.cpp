/*
 * Hosts the built VST3 bundle through JUCE's VST3 format and checks it as a host sees it: its
 * description, its bank folders on Windows, parameter order, texts and host IDs, bus layouts, the
 * audio of set blocks, state round trips, NaN from the host, and its editor. SetUpTestSuite looks
 * up the plug-in type once and keeps the format and description static. Each test's SetUp then
 * creates a fresh instance. process prepares that instance, runs one block and releases it, so
 * each call starts from a freshly prepared plug-in.
 */
#include "support/MessagePump.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <limits>

namespace
{
// Loads Brantivex.vst3 from the build tree once for all tests; each test gets a fresh instance.
class PluginHostTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        format = std::make_unique<juce::VST3PluginFormat>();
        juce::OwnedArray<juce::PluginDescription> types;
        format->findAllTypesForFile(types, BRANTIVEX_VST3_BUNDLE);
        // When the bundle holds no type or more than one, description stays null and SetUp fails
        // every test with the bundle path instead of picking one.
        if (types.size() == 1)
            description = std::make_unique<juce::PluginDescription>(*types[0]);
    }

    static void TearDownTestSuite()
    {
        // Frees the shared description and format once the last test of the suite has run.
        description.reset();
        format.reset();
    }

    void SetUp() override
    {
        // An ASSERT in SetUp keeps the test body from running without a plug-in.
        ASSERT_NE(description, nullptr) << "no single plug-in found in " << BRANTIVEX_VST3_BUNDLE;
        plugin = createInstance();
        ASSERT_NE(plugin, nullptr);
    }

    static std::unique_ptr<juce::AudioPluginInstance> createInstance()
    {
        juce::String error;
        // Created at the fixture's rate and block size; a non-empty error fails the test, but the
        // instance, which may be null, is still returned for the caller to check.
        auto instance = format->createInstanceFromDescription(*description, sampleRate, blockSize, error);
        EXPECT_TRUE(error.isEmpty()) << error;
        return instance;
    }

    static juce::AudioProcessor::BusesLayout layoutOf(const juce::AudioChannelSet& input,
                                                      const juce::AudioChannelSet& output)
    {
        juce::AudioProcessor::BusesLayout layout;
        // One input and one output bus, the only shape the layout checks here use.
        layout.inputBuses.add(input);
        layout.outputBuses.add(output);
        return layout;
    }

    // Prepares the plug-in afresh and runs one block of the given sample on every channel.
    juce::AudioBuffer<float> process(float sample, int numSamples)
    {
        // Prepared with the block's own length, so a one-sample block is prepared for one sample.
        plugin->prepareToPlay(sampleRate, numSamples);
        // The same buffer carries the input in and the output out, so it has as many channels as
        // the outputs.
        juce::AudioBuffer<float> buffer(plugin->getTotalNumOutputChannels(), numSamples);
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            juce::FloatVectorOperations::fill(buffer.getWritePointer(c), sample, numSamples);
        juce::MidiBuffer midi;
        plugin->processBlock(buffer, midi);
        plugin->releaseResources();
        return buffer;
    }

    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 512;
    static inline std::unique_ptr<juce::VST3PluginFormat> format;
    static inline std::unique_ptr<juce::PluginDescription> description;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
};

// The plug-in's parameters in host order, with the text of their defaults.
struct Row
{
    const char* id;
    const char* name;
    const char* text;
    // Switches are set to 1 in the NaN test, and they read "inf" as off where float parameters
    // read it as the top.
    bool isSwitch;
};
// Must follow host order, since tests index getParameters() by row; the wrapper's bypass comes
// after the last row.
const Row rows[] = {
    {"TUBE_SOLO", "Tube Solo", "Off", true},
    {"SOLID_SOLO", "Solid Solo", "Off", true},
    {"TRIM", "Trim", "0.30", false},
    {"INPUT_TUBE", "Input Tube", "0.00", false},
    {"FREQ_TUBE", "Freq Tube", "1530", false},
    {"Q_TUBE", "Q Tube", "2.66", false},
    {"GAIN_TUBE", "Gain Tube", "0.00", false},
    {"OUTPUT_TUBE", "Output Tube", "1.00", false},
    {"INPUT_SOLID", "Input Solid", "0.00", false},
    {"FREQ_SOLID", "Freq Solid", "7000", false},
    {"Q_SOLID", "Q Solid", "2.66", false},
    {"GAIN_SOLID", "Gain Solid", "0.00", false},
    {"OUTPUT_SOLID", "Output Solid", "1.00", false},
    {"MASTER", "Master", "1.00", false},
    {"MIX", "Mix", "0.50", false},
    {"POWER", "Power", "On", true},
};
constexpr int numRows = static_cast<int>(std::size(rows));

// The number a VST3 host stores for a parameter: the wrapper's hash of the parameter's ID.
juce::String vst3ParameterId(const char* id)
{
    // hashCode is a signed int: cast to unsigned and masked to 31 bits so the ID is never
    // negative, then written as decimal text to compare with getParameterID().
    return juce::String(static_cast<juce::uint32>(juce::String(id).hashCode()) & 0x7fffffffu);
}

juce::AudioProcessorParameter& parameterNamed(juce::AudioProcessor& processor, const juce::String& name)
{
    for (auto* parameter : processor.getParameters())
        if (parameter->getName(100) == name)
            return *parameter;
    ADD_FAILURE() << "no parameter " << name;
    // The first parameter is returned so the caller can go on after the recorded failure.
    return *processor.getParameters().getFirst();
}
} // namespace

TEST_F(PluginHostTest, DescribesItselfAsBrantivex)
{
    EXPECT_EQ(plugin->getName(), "Brantivex");
    // Manufacturer, version and instrument flag are read from the scanned description, not from
    // the instance.
    EXPECT_EQ(description->manufacturerName, "Tarnwick");
    EXPECT_EQ(description->version, "1.2.1");
    EXPECT_FALSE(description->isInstrument);
}

#ifdef _WIN32
TEST_F(PluginHostTest, KeepsItsBanksInTheAllUsersAndRoamingApplicationDataFolders)
{
    const auto common = juce::File::getSpecialLocation(juce::File::commonApplicationDataDirectory);
    const auto roaming = juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory);
    // The special locations are pinned first to ProgramData and AppData\Roaming, so the bank
    // checks below test those folders.
    EXPECT_EQ(common.getFileName(), "ProgramData");
    EXPECT_EQ(roaming.getFileName(), "Roaming");
    EXPECT_EQ(roaming.getParentDirectory().getFileName(), "AppData");

    const auto folder = common.getChildFile("Tarnwick").getChildFile("Brantivex");
    EXPECT_TRUE(folder.getChildFile("files.xml").existsAsFile());
    EXPECT_TRUE(folder.getChildFile("Presets").getChildFile("Factory").isDirectory());
    EXPECT_TRUE(folder.getChildFile("Presets").getChildFile("Artists").isDirectory());
    EXPECT_TRUE(roaming.getChildFile("Tarnwick\\Brantivex\\Presets\\User").isDirectory());
}
#endif

TEST_F(PluginHostTest, ListsTheParametersInHostOrderAndTheWrapperBypassLast)
{
    const auto& parameters = plugin->getParameters();
    // One more than the rows: the wrapper adds its bypass parameter after the plug-in's own.
    ASSERT_EQ(parameters.size(), numRows + 1);

    for (int i = 0; i < numRows; ++i)
    {
        auto& parameter = *parameters[i];
        SCOPED_TRACE(rows[i].id);
        EXPECT_EQ(parameter.getName(100), rows[i].name);
        EXPECT_EQ(parameter.getCurrentValueAsText(), rows[i].text);
        // The default's text must match the current text, so a fresh instance is checked to sit on
        // its defaults.
        EXPECT_EQ(parameter.getText(parameter.getDefaultValue(), 1024), rows[i].text);
        // The ASSERT ends the row before the reference cast below, which would throw std::bad_cast
        // on a parameter that is not hosted.
        ASSERT_NE(dynamic_cast<juce::HostedAudioProcessorParameter*>(&parameter), nullptr);
        EXPECT_EQ(dynamic_cast<juce::HostedAudioProcessorParameter&>(parameter).getParameterID(),
                  vst3ParameterId(rows[i].id));
    }

    auto* bypass = parameters.getLast();
    EXPECT_EQ(plugin->getBypassParameter(), bypass);
    EXPECT_EQ(bypass->getName(100), "Bypass");
    EXPECT_EQ(bypass->getCurrentValueAsText(), "Off");
}

TEST_F(PluginHostTest, SupportsMatchingMonoAndStereoLayoutsOnly)
{
    const auto mono = juce::AudioChannelSet::mono();
    const auto stereo = juce::AudioChannelSet::stereo();
    // Matching mono/mono and stereo/stereo are accepted; mixed channel counts are refused.
    EXPECT_TRUE(plugin->checkBusesLayoutSupported(layoutOf(mono, mono)));
    EXPECT_TRUE(plugin->checkBusesLayoutSupported(layoutOf(stereo, stereo)));
    EXPECT_FALSE(plugin->checkBusesLayoutSupported(layoutOf(mono, stereo)));
    EXPECT_FALSE(plugin->checkBusesLayoutSupported(layoutOf(stereo, mono)));
}

TEST_F(PluginHostTest, DefaultsTurnAConstantBlockIntoTheWorkedValueInEveryLayout)
{
    for (const auto& channels : {juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo()})
    {
        SCOPED_TRACE(channels.getDescription());
        // The layout is set before process, which prepares the plug-in with it.
        ASSERT_TRUE(plugin->setBusesLayout(layoutOf(channels, channels)));
        const auto output = process(0.01f, blockSize);
        ASSERT_EQ(output.getNumChannels(), channels.size());
        for (int c = 0; c < output.getNumChannels(); ++c)
            for (int i = 0; i < output.getNumSamples(); ++i)
                ASSERT_NEAR(output.getSample(c, i), 0.013070f, 1e-6f) << "channel " << c << " sample " << i;
    }
}

TEST_F(PluginHostTest, OneSampleBlocksFollowTheCurves)
{
    // Input and expected output at defaults; the curve is not symmetric: 0.5 gives 0.62820 but
    // -0.5 gives -0.53000, and 1.0 gives 1.00434.
    const std::pair<float, float> cases[] = {{0.5f, 0.62820f}, {-0.5f, -0.53000f}, {1.0f, 1.00434f}};
    for (const auto& [input, expected] : cases)
    {
        const auto output = process(input, 1);
        for (int c = 0; c < output.getNumChannels(); ++c)
            EXPECT_NEAR(output.getSample(c, 0), expected, 1e-5f) << input;
    }
}

TEST_F(PluginHostTest, StateRoundTripsThroughTheWrapper)
{
    // Normalised value for a Trim of 2.5 on a -10..5 range: (2.5 + 10) / 15 = 0.8333.
    parameterNamed(*plugin, "Trim").setValueNotifyingHost((2.5f + 10.0f) / 15.0f);
    parameterNamed(*plugin, "Power").setValueNotifyingHost(0.0f);
    juce::MemoryBlock state;
    plugin->getStateInformation(state);

    auto restored = createInstance();
    ASSERT_NE(restored, nullptr);
    // The new instance must start at the default 0.30, so the later 2.50 can only come from the
    // restored state.
    ASSERT_EQ(parameterNamed(*restored, "Trim").getCurrentValueAsText(), "0.30");
    restored->setStateInformation(state.getData(), static_cast<int>(state.getSize()));

    EXPECT_EQ(parameterNamed(*restored, "Trim").getCurrentValueAsText(), "2.50");
    EXPECT_EQ(parameterNamed(*restored, "Power").getCurrentValueAsText(), "Off");

    // The restored switch reaches the audio path: with Power off the audio passes unchanged.
    plugin = std::move(restored);
    // Exact equality: with Power off, a 0.5 sample leaves the block as 0.5.
    EXPECT_EQ(process(0.5f, 1).getSample(0, 0), 0.5f);
}

// A host hands NaN to the edit controller as a normalised value (automation), or asks it to read the
// text "nan" a musician typed: every parameter keeps its value, and the sound stays as it was.
TEST_F(PluginHostTest, NotANumberFromTheHostLeavesEveryParameterAsItWas)
{
    const auto& parameters = plugin->getParameters();
    ASSERT_EQ(parameters.size(), numRows + 1);

    // Off the defaults: every float a quarter up its range, every switch on (both solos: both paths).
    juce::StringArray texts;
    for (int i = 0; i < numRows; ++i)
    {
        // Floats go a quarter of the normalised range, not a quarter of their value; the recorded
        // texts are the expected results below.
        parameters[i]->setValueNotifyingHost(rows[i].isSwitch ? 1.0f : 0.25f);
        texts.add(parameters[i]->getCurrentValueAsText());
    }
    // The reference block is taken after these settings and before any NaN is sent.
    const auto expected = process(0.25f, blockSize);

    for (int i = 0; i < numRows; ++i)
    {
        auto& parameter = *parameters[i];
        SCOPED_TRACE(rows[i].id);
        // NaN goes in as a host value change; reading the text "nan" must then give back the
        // recorded text, so neither path moved the value.
        parameter.setValueNotifyingHost(std::numeric_limits<float>::quiet_NaN());
        EXPECT_EQ(parameter.getText(parameter.getValueForText("nan"), 1024), texts[i]);
        // "-inf" reads as the bottom of the range for every parameter.
        EXPECT_EQ(parameter.getValueForText("-inf"), 0.0f);
        // A switch reads a text as a word or a whole number, and "inf" is neither: off.
        EXPECT_EQ(parameter.getValueForText("inf"), rows[i].isSwitch ? 0.0f : 1.0f);
    }

    // The block also brings the host's NaN values to the processor, as parameter changes.
    const auto output = process(0.25f, blockSize);
    // Mismatches are counted rather than asserted per sample, so a single message gives how many
    // samples changed.
    int differing = 0;
    for (int c = 0; c < output.getNumChannels(); ++c)
        for (int i = 0; i < output.getNumSamples(); ++i)
            differing += output.getSample(c, i) == expected.getSample(c, i) ? 0 : 1;
    EXPECT_EQ(differing, 0) << "samples that differ from the block before";

    juce::MemoryBlock state;
    // The saved state must also hold the values from before the NaN: a fresh instance restored
    // from it shows the recorded texts.
    plugin->getStateInformation(state);
    auto restored = createInstance();
    ASSERT_NE(restored, nullptr);
    restored->setStateInformation(state.getData(), static_cast<int>(state.getSize()));
    for (int i = 0; i < numRows; ++i)
        EXPECT_EQ(restored->getParameters()[i]->getCurrentValueAsText(), texts[i]) << rows[i].id;
}

TEST_F(PluginHostTest, OpensAndClosesItsEditorWithTheMenuBar)
{
    ASSERT_TRUE(plugin->hasEditor());
    std::unique_ptr<juce::AudioProcessorEditor> editor(plugin->createEditorIfNeeded());
    ASSERT_NE(editor, nullptr);

    {
        // A host window holding the plug-in's view, shown and painted once as a host would show it.
        juce::DocumentWindow window("Brantivex", juce::Colours::black, juce::DocumentWindow::closeButton);
        // Non-owned content: the editor stays owned by the unique_ptr and is taken out of the
        // window before the window is destroyed at the end of the block.
        window.setContentNonOwned(editor.get(), true);
        window.setVisible(true);
        // Dispatching lets the window get its peer and show before it is painted.
        pumpMessages();
        ASSERT_NE(window.getPeer(), nullptr);
        window.repaint();
        // Runs the pending paint now, so the editor is painted at least once in the test.
        window.getPeer()->performAnyPendingRepaintsNow();
        pumpMessages();

        // The panel and the 47-pixel menu bar above it.
        EXPECT_EQ(editor->getWidth(), 1163);
        // 245 is the 47-pixel menu bar plus a panel 198 pixels high.
        EXPECT_EQ(editor->getHeight(), 245);
        EXPECT_EQ(plugin->getActiveEditor(), editor.get());
        window.clearContentComponent();
    }

    // Deleting the editor and dispatching the messages that follow must leave the plug-in with no
    // active editor.
    editor.reset();
    pumpMessages();
    EXPECT_EQ(plugin->getActiveEditor(), nullptr);
}
