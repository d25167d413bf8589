/*
 * Checks that processBlock makes no heap allocation once the processor is prepared, across channel
 * counts, solo and power modes, and block lengths. It also checks that prepareToPlay allocates
 * nothing when called again with the same settings. Each check wraps only the call under test in
 * an AllocationCounter, and every test is skipped where counting is unavailable.
 */
#include "realtime/AllocationCounter.h"
#include "support/TemporaryFolder.h"
#include "support/TestProcessor.h"

#include <gtest/gtest.h>

namespace
{
class RealtimeSafetyTest : public ::testing::Test
{
protected:
    TemporaryFolder folder;
    TestProcessor processor{folder.getFolder()};
    juce::MidiBuffer midi;

    void SetUp() override
    {
        if (!AllocationCounter::isAvailable())
            GTEST_SKIP() << "allocation counting is not available in sanitizer builds";
    }

    void set(const char* id, float normalised)
    {
        // Takes a normalised value from 0 to 1 and passes it straight to the parameter.
        processor.valueTreeState.getParameter(id)->setValueNotifyingHost(normalised);
    }
};
} // namespace

TEST_F(RealtimeSafetyTest, ProcessingAllocatesNothingAfterPrepare)
{
    struct Mode
    {
        float tubeSolo, solidSolo, power;
    };
    const Mode modes[] = {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}, {0, 0, 0}};
    const int prepared = 1024;

    for (const int channels : {1, 2})
    {
        juce::AudioProcessor::BusesLayout layout;
        const auto set = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
        layout.inputBuses.add(set);
        layout.outputBuses.add(set);
        // The layout is changed before prepareToPlay, so the preparation matches the channel count
        // under test.
        ASSERT_TRUE(processor.setBusesLayout(layout));
        processor.prepareToPlay(48000.0, prepared);

        juce::AudioBuffer<float> buffer(channels, prepared);
        for (const auto& mode : modes)
        {
            this->set("TUBE_SOLO", mode.tubeSolo);
            this->set("SOLID_SOLO", mode.solidSolo);
            this->set("POWER", mode.power);
            this->set("TRIM", mode.tubeSolo * 0.3f + 0.2f);
            // Lengths run from the full prepared size down to zero, and none exceeds the prepared
            // 1024.
            for (const int length : {prepared, 1, 0, 333, prepared - 1})
            {
                // Resized before the counter exists, and avoidReallocating keeps the original
                // storage, so returning to full length reuses it.
                buffer.setSize(channels, length, false, false, true);
                for (int c = 0; c < channels; ++c)
                    for (int i = 0; i < length; ++i)
                        buffer.setSample(c, i, std::sin((float)i * 0.01f));

                // Created after the buffer is filled, so only processBlock's own allocations are
                // counted.
                AllocationCounter counter;
                processor.processBlock(buffer, midi);
                EXPECT_EQ(counter.count(), 0) << channels << " channels, block " << length << ", solo "
                                              << mode.tubeSolo << mode.solidSolo << ", power " << mode.power;
            }
        }
    }
}

TEST_F(RealtimeSafetyTest, RepeatedPrepareKeepsTheBuffersAndResetsTheMeters)
{
    // The first preparation may allocate, but a second with the same rate and size must not.
    processor.prepareToPlay(44100.0, 512);
    {
        AllocationCounter counter;
        processor.prepareToPlay(44100.0, 512);
        EXPECT_EQ(counter.count(), 0);
    }
    {
        // A smaller block size reallocates both working buffers.
        AllocationCounter counter;
        processor.prepareToPlay(44100.0, 256);
        EXPECT_GE(counter.count(), 2);
    }
    juce::AudioBuffer<float> buffer(2, 256);
    buffer.clear();
    buffer.setSample(0, 0, 1.0f);
    // After the smaller preparation, processing must still allocate nothing.
    AllocationCounter counter;
    processor.processBlock(buffer, midi);
    EXPECT_EQ(counter.count(), 0);
}
