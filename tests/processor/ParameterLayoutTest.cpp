/*
 * Checks the processor's sixteen host parameters against a table of expected ids, names, ranges
 * and defaults, and that each is a FiniteParameter wrapping a framework AudioParameterBool or
 * AudioParameterFloat. The fixture builds a TestProcessor in a temporary folder and looks
 * parameters up by id through its valueTreeState. One test compares each parameter with a bare
 * framework parameter built from the same table row. Another feeds non-finite values and texts:
 * NaN leaves the value as it was, while an infinity lands at an end of the range.
 */
#include "processor/FiniteParameter.h"
#include "support/TemporaryFolder.h"
#include "support/TestProcessor.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// One row per parameter; it is used both to check the processor's parameter and to build the
// matching bare framework parameter.
struct ExpectedParameter
{
    const char* id;
    const char* name;
    bool isBool;
    // The range and the default are in plain units, not normalised, e.g. 60 to 3000 with default
    // 1530 for FREQ_TUBE; switches use 0, 1 and 1.
    float start, end, interval, defaultValue;
    // Null for switches, whose text is not checked.
    const char* defaultText;
};

// Host order, as the host lists them.
const ExpectedParameter expectedParameters[] = {
    {"TUBE_SOLO", "Tube Solo", true, 0, 1, 1, 0, nullptr},
    {"SOLID_SOLO", "Solid Solo", true, 0, 1, 1, 0, nullptr},
    {"TRIM", "Trim", false, -10, 5, 0.01f, 0.3f, "0.30"},
    {"INPUT_TUBE", "Input Tube", false, -20, 20, 0.01f, 0, "0.00"},
    {"FREQ_TUBE", "Freq Tube", false, 60, 3000, 1, 1530, "1530"},
    {"Q_TUBE", "Q Tube", false, 0.3f, 5, 0.01f, 2.66f, "2.66"},
    {"GAIN_TUBE", "Gain Tube", false, -10, 10, 0.01f, 0, "0.00"},
    {"OUTPUT_TUBE", "Output Tube", false, 0, 1, 0.01f, 1, "1.00"},
    {"INPUT_SOLID", "Input Solid", false, -20, 20, 0.01f, 0, "0.00"},
    {"FREQ_SOLID", "Freq Solid", false, 2000, 12000, 1, 7000, "7000"},
    {"Q_SOLID", "Q Solid", false, 0.3f, 5, 0.01f, 2.66f, "2.66"},
    {"GAIN_SOLID", "Gain Solid", false, -10, 10, 0.01f, 0, "0.00"},
    {"OUTPUT_SOLID", "Output Solid", false, 0, 1, 0.01f, 1, "1.00"},
    {"MASTER", "Master", false, 0, 3.16f, 0.01f, 1, "1.00"},
    {"MIX", "Mix", false, 0, 1, 0.01f, 0.5f, "0.50"},
    {"POWER", "Power", true, 0, 1, 1, 1, nullptr},
};

class ParameterLayoutTest : public ::testing::Test
{
protected:
    TemporaryFolder folder;
    // Declared after folder, and members are initialised in declaration order, so the folder
    // exists before the processor is built in it.
    TestProcessor processor{folder.getFolder()};

    juce::RangedAudioParameter& parameter(const char* id)
    {
        // id must be one the processor has, as the pointer is dereferenced directly.
        return *processor.valueTreeState.getParameter(id);
    }
};
} // namespace

TEST_F(ParameterLayoutTest, ListsTheSixteenParametersInHostOrder)
{
    const auto& parameters = processor.getParameters();
    // The count must equal the number of table rows before rows are compared by index.
    ASSERT_EQ(parameters.size(), (int)std::size(expectedParameters));

    for (int index = 0; index < parameters.size(); ++index)
    {
        const auto& expected = expectedParameters[index];
        SCOPED_TRACE(expected.id);
        // Every entry must be a RangedAudioParameter, or the remaining checks for it would have
        // nothing to test.
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(parameters[index]);
        ASSERT_NE(ranged, nullptr);
        EXPECT_EQ(ranged->getParameterID(), expected.id);
        EXPECT_EQ(ranged->getVersionHint(), 1);
        EXPECT_EQ(ranged->getName(100), expected.name);
        EXPECT_TRUE(ranged->isAutomatable());
        EXPECT_FALSE(ranged->isMetaParameter());
        EXPECT_EQ(ranged->getLabel(), "");

        // The raw default is the nearest grid point of the range.
        EXPECT_NEAR(processor.valueTreeState.getRawParameterValue(expected.id)->load(), expected.defaultValue,
                    1e-5f);
        // The framework's parameter, wrapped so that it takes finite values only.
        auto* finite = dynamic_cast<FiniteParameter*>(ranged);
        ASSERT_NE(finite, nullptr);
        const auto& wrapped = finite->getWrappedParameter();
        if (expected.isBool)
        {
            EXPECT_NE(dynamic_cast<const juce::AudioParameterBool*>(&wrapped), nullptr);
            continue;
        }
        auto* floatParameter = dynamic_cast<const juce::AudioParameterFloat*>(&wrapped);
        ASSERT_NE(floatParameter, nullptr);
        const auto& range = ranged->getNormalisableRange();
        // The same address: the wrapper hands out the wrapped float parameter's own range object.
        EXPECT_EQ(&range, &floatParameter->range);
        EXPECT_EQ(range.start, expected.start);
        EXPECT_EQ(range.end, expected.end);
        EXPECT_EQ(range.interval, expected.interval);
        EXPECT_EQ(range.skew, 1.0f);
        // The default as text follows the interval: "1530" for FREQ_TUBE with interval 1, "0.30"
        // for TRIM with 0.01.
        EXPECT_EQ(ranged->getCurrentValueAsText(), expected.defaultText);
    }
}

TEST_F(ParameterLayoutTest, NormalisedPositionsAndSnapping)
{
    // With skew 1 the midpoint of 60..3000 is 1530 and of 2000..12000 is 7000, exactly the two
    // defaults.
    EXPECT_EQ(parameter("FREQ_TUBE").convertFrom0to1(0.5f), 1530.0f);
    EXPECT_EQ(parameter("FREQ_SOLID").convertFrom0to1(0.5f), 7000.0f);
    // Normalised defaults: Q (2.66 - 0.3) / 4.7 ≈ 0.5021, TRIM (0.3 + 10) / 15 ≈ 0.6867, MASTER 1
    // / 3.16 ≈ 0.3165.
    EXPECT_NEAR(parameter("Q_TUBE").getDefaultValue(), 0.5021f, 1e-4f);
    EXPECT_NEAR(parameter("TRIM").getDefaultValue(), 0.6867f, 1e-4f);
    EXPECT_NEAR(parameter("MASTER").getDefaultValue(), 0.3165f, 1e-4f);

    // Between two grid points TRIM snaps to the nearest 0.01, the frequencies to whole hertz.
    auto& trim = parameter("TRIM");
    // 1.234 snaps down to 1.23 and 1.236 up to 1.24; the tolerance allows for float error in the
    // grid point.
    EXPECT_NEAR(trim.convertFrom0to1(trim.convertTo0to1(1.234f)), 1.23f, 1e-5f);
    EXPECT_NEAR(trim.convertFrom0to1(trim.convertTo0to1(1.236f)), 1.24f, 1e-5f);
    auto& freq = parameter("FREQ_SOLID");
    // With interval 1, 2345.4 snaps to exactly 2345.
    EXPECT_EQ(freq.convertFrom0to1(freq.convertTo0to1(2345.4f)), 2345.0f);
}

// Where the values are finite, each parameter behaves exactly as a bare framework parameter made the same
// way.
TEST_F(ParameterLayoutTest, BehavesAsTheBareFrameworkParameter)
{
    // Normalised positions that include both ends and the Q and TRIM defaults.
    const float values[] = {0.0f, 0.001f, 0.25f, 0.3333f, 0.5f, 0.5021f, 0.6867f, 0.75f, 0.999f, 1.0f};
    // Decimals, numbers far out of range, switch words in mixed case, whole numbers, non-numeric
    // text and the empty string.
    const char* texts[] = {"0.3", "-2.5", "1530", "2.666", "1e9", "-1e9", "On",
                           "off", "yes",  "1",    "0",     "abc", ""};

    for (const auto& expected : expectedParameters)
    {
        SCOPED_TRACE(expected.id);
        // Built from the same row with version 1 and skew 1, matching how the processor's
        // parameters are expected to be made.
        std::unique_ptr<juce::RangedAudioParameter> bareParameter;
        if (expected.isBool)
            bareParameter = std::make_unique<juce::AudioParameterBool>(
                juce::ParameterID{expected.id, 1}, expected.name, expected.defaultValue != 0.0f);
        else
            bareParameter = std::make_unique<juce::AudioParameterFloat>(
                juce::ParameterID{expected.id, 1}, expected.name,
                juce::NormalisableRange<float>(expected.start, expected.end, expected.interval, 1.0f),
                expected.defaultValue);
        // The framework's own overrides are private: reached through the base, as hosts reach them.
        juce::AudioProcessorParameter& ours = parameter(expected.id);
        juce::AudioProcessorParameter& bare = *bareParameter;

        EXPECT_EQ(parameter(expected.id).getVersionHint(), bareParameter->getVersionHint());
        EXPECT_EQ(ours.getName(100), bare.getName(100));
        // A four-character limit checks that shortened names match too.
        EXPECT_EQ(ours.getName(4), bare.getName(4));
        EXPECT_EQ(ours.getLabel(), bare.getLabel());
        EXPECT_EQ(ours.getCategory(), bare.getCategory());
        EXPECT_EQ(ours.isAutomatable(), bare.isAutomatable());
        EXPECT_EQ(ours.isMetaParameter(), bare.isMetaParameter());
        EXPECT_EQ(ours.isOrientationInverted(), bare.isOrientationInverted());
        EXPECT_EQ(ours.getDefaultValue(), bare.getDefaultValue());
        EXPECT_EQ(ours.getNumSteps(), bare.getNumSteps());
        EXPECT_EQ(ours.isDiscrete(), bare.isDiscrete());
        EXPECT_EQ(ours.isBoolean(), bare.isBoolean());
        EXPECT_EQ(ours.getAllValueStrings().joinIntoString(", "),
                  bare.getAllValueStrings().joinIntoString(", "));
        EXPECT_EQ(ours.getCurrentValueAsText(), bare.getCurrentValueAsText());

        // Both get the same value before each read, so getValue compares snapping and getText
        // compares formatting, at full length and cut to three characters.
        for (const auto value : values)
        {
            ours.setValue(value);
            bare.setValue(value);
            EXPECT_EQ(ours.getValue(), bare.getValue()) << value;
            EXPECT_EQ(ours.getText(value, 1024), bare.getText(value, 1024)) << value;
            EXPECT_EQ(ours.getText(value, 3), bare.getText(value, 3)) << value;
        }
        for (const auto* text : texts)
            EXPECT_EQ(ours.getValueForText(text), bare.getValueForText(text)) << text;
    }
}

// What a host may hand over: NaN or infinity as a normalised value, or a text that the parameter's own
// conversion reads as one of them.
TEST_F(ParameterLayoutTest, NotANumberLeavesTheValueAndInfinityEndsAtALimit)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto infinity = std::numeric_limits<float>::infinity();

    for (const auto& expected : expectedParameters)
    {
        SCOPED_TRACE(expected.id);
        auto& ranged = parameter(expected.id);
        // A reference to the atomic raw value, read after each change to see the plain value.
        const auto& raw = *processor.valueTreeState.getRawParameterValue(expected.id);

        // Off the default: a float a quarter up its range, a switch on.
        ranged.setValueNotifyingHost(expected.isBool ? 1.0f : 0.25f);
        // Both the normalised and the plain value are kept, so NaN can be shown to change neither.
        const auto value = ranged.getValue();
        const auto plainValue = raw.load();

        ranged.setValueNotifyingHost(nan);
        EXPECT_EQ(ranged.getValue(), value);
        EXPECT_EQ(raw.load(), plainValue);
        // Every text the framework reads as NaN: any letter case, a sign, leading blanks.
        for (const auto* text : {"nan", "-nan", " nan", "NaN"})
            EXPECT_EQ(ranged.getValueForText(text), value) << "\"" << text << "\"";
        // "-inf" as text gives normalised 0 for every parameter, floats and switches alike.
        EXPECT_EQ(ranged.getValueForText("-inf"), 0.0f);
        // A switch reads a text as a word or a whole number, and "inf" is neither: off.
        EXPECT_EQ(ranged.getValueForText("inf"), expected.isBool ? 0.0f : 1.0f);

        ranged.setValueNotifyingHost(infinity);
        // +infinity ends at normalised 1 and the plain end of the range; -infinity at 0 and the
        // start, which for switches are 0 and 1.
        EXPECT_FLOAT_EQ(ranged.getValue(), 1.0f);
        EXPECT_NEAR(raw.load(), expected.end, 1e-5f);
        ranged.setValueNotifyingHost(-infinity);
        EXPECT_FLOAT_EQ(ranged.getValue(), 0.0f);
        EXPECT_NEAR(raw.load(), expected.start, 1e-5f);
    }
}

TEST_F(ParameterLayoutTest, DefaultsRunBothPathsWithPowerOn)
{
    auto& state = processor.valueTreeState;
    // Both solos off and power on: both paths run, mixed half and half.
    EXPECT_EQ(state.getRawParameterValue("TUBE_SOLO")->load(), 0.0f);
    EXPECT_EQ(state.getRawParameterValue("SOLID_SOLO")->load(), 0.0f);
    EXPECT_EQ(state.getRawParameterValue("POWER")->load(), 1.0f);
    EXPECT_EQ(state.getRawParameterValue("MIX")->load(), 0.5f);
}
