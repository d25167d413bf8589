/*
 * Checks processBlock against fixed numbers at default settings: a constant 512-sample block at 48
 * kHz, and single samples run through freshly prepared one-sample blocks. The helper writes one
 * sample into both channels and returns the left channel's result.
 */
#include "support/TemporaryFolder.h"
#include "support/TestProcessor.h"

#include <gtest/gtest.h>

namespace
{
class ProcessorTest : public ::testing::Test
{
protected:
    TemporaryFolder folder;
    TestProcessor processor{folder.getFolder()};
    juce::MidiBuffer midi;

    float processOne(float sample)
    {
        juce::AudioBuffer<float> buffer(2, 1);
        buffer.setSample(0, 0, sample);
        buffer.setSample(1, 0, sample);
        processor.processBlock(buffer, midi);
        return buffer.getSample(0, 0);
    }
};
} // namespace

TEST_F(ProcessorTest, DefaultsTurnAConstantBlockIntoTheWorkedValues)
{
    processor.prepareToPlay(48000.0, 512);
    juce::AudioBuffer<float> buffer(2, 512);
    for (int c = 0; c < 2; ++c)
        juce::FloatVectorOperations::fill(buffer.getWritePointer(c), 0.01f, 512);
    processor.processBlock(buffer, midi);

    EXPECT_NEAR(buffer.getSample(0, 0), 0.013070f, 1e-6f);
    EXPECT_NEAR(processor.getMeterValue("IN_TUBE")->load(), 0.010351f, 1e-6f);
    EXPECT_NEAR(processor.getMeterValue("IN_SOLID")->load(), 0.010175f, 1e-6f);
}

TEST_F(ProcessorTest, OneSampleBlocksFollowTheCurves)
{
    const std::pair<float, float> cases[] = {{0.5f, 0.62820f}, {-0.5f, -0.53000f}, {1.0f, 1.00434f}};
    for (const auto& [input, expected] : cases)
    {
        // Prepared again before each case, so every sample starts from a fresh preparation instead
        // of the state left by the previous case.
        processor.prepareToPlay(48000.0, 1);
        EXPECT_NEAR(processOne(input), expected, 1e-5f) << input;
    }
}
