/*
 * Drives the test processor's processBlock with synthetic blocks and checks both the output
 * samples and the five meters IN_TUBE, IN_SOLID, OUT_TUBE, OUT_SOLID and OUT_MASTER. The fixture
 * supplies processor, midi and set(); noise() makes seeded noise so every run repeats, process()
 * runs one block on a copy and returns it, and identical() compares bit for bit. Each test calls
 * prepareToPlay before its first block. Several tests compare against a second TestProcessor in
 * its own temporary folder, or against ReferenceProcessor, so that a match means the same samples
 * to the last bit.
 */
#include "support/ProcessorFixture.h"
#include "support/ReferenceProcessor.h"
#include "support/TemporaryFolder.h"
#include "support/TestProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <xmmintrin.h>

namespace
{
class BlockProcessingTest : public ProcessorFixture
{
protected:
    // Reads the atomic value that processBlock last stored for this meter; id must name a meter
    // the processor has, as the pointer is dereferenced directly.
    float meter(const char* id) { return processor.getMeterValue(id)->load(); }

    // Draws every channel from one generator in channel order, so the same seed, size and level
    // always give the same buffer, with samples in [-level, level).
    static juce::AudioBuffer<float> noise(int channels, int samples, unsigned seed, float level = 1.0f)
    {
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> distribution(-level, level);
        juce::AudioBuffer<float> buffer(channels, samples);
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < samples; ++i)
                buffer.setSample(c, i, distribution(random));
        return buffer;
    }

    // Takes the buffer by value, so the caller's input stays untouched and can be handed to a
    // reference as well; processBlock works in place on the copy.
    juce::AudioBuffer<float> process(juce::AudioBuffer<float> buffer)
    {
        processor.processBlock(buffer, midi);
        return buffer;
    }
};

// Compares raw bytes with memcmp rather than float ==, so a NaN matches a NaN with the same bits
// and -0.0 does not match 0.0; a different channel or sample count counts as different.
bool identical(const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return false;
    for (int c = 0; c < a.getNumChannels(); ++c)
        if (std::memcmp(a.getReadPointer(c), b.getReadPointer(c),
                        sizeof(float) * (size_t)a.getNumSamples()) != 0)
            return false;
    return true;
}
} // namespace

TEST_F(BlockProcessingTest, DefaultsGiveTheWorkedValues)
{
    // Defaults at 48 kHz with a constant 0.01 on both channels: every output sample is expected at
    // 0.013070.
    processor.prepareToPlay(48000.0, 256);
    juce::AudioBuffer<float> buffer(2, 256);
    for (int c = 0; c < 2; ++c)
        juce::FloatVectorOperations::fill(buffer.getWritePointer(c), 0.01f, 256);
    buffer = process(buffer);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 256; ++i)
            ASSERT_NEAR(buffer.getSample(c, i), 0.013070f, 2e-6f);
    // At the defaults each path's input and output meters read the same, with the tube pair at
    // 0.010351 and the solid pair at 0.010175.
    EXPECT_NEAR(meter("IN_TUBE"), 0.010351f, 1e-6f);
    EXPECT_NEAR(meter("OUT_TUBE"), 0.010351f, 1e-6f);
    EXPECT_NEAR(meter("IN_SOLID"), 0.010175f, 1e-6f);
    EXPECT_NEAR(meter("OUT_SOLID"), 0.010175f, 1e-6f);
    EXPECT_NEAR(meter("OUT_MASTER"), 0.013070f, 2e-6f);
}

TEST_F(BlockProcessingTest, OneSampleBlocksRightAfterPrepare)
{
    // Each pair is an input and the sample that the first one-sample block after a prepare yields;
    // +0.5 gives 0.62820 but -0.5 gives -0.53000, so the curve is not symmetric about zero.
    const std::pair<float, float> cases[] = {{0.5f, 0.62820f}, {-0.5f, -0.53000f}, {1.0f, 1.00434f}};
    for (const auto& [input, expected] : cases)
    {
        // Preparing again on every round makes each case the first block after a prepare, not a
        // follow-on from the previous sample.
        processor.prepareToPlay(48000.0, 1);
        juce::AudioBuffer<float> buffer(2, 1);
        buffer.setSample(0, 0, input);
        buffer.setSample(1, 0, input);
        buffer = process(buffer);
        EXPECT_NEAR(buffer.getSample(0, 0), expected, 1e-5f) << input;
    }
}

TEST_F(BlockProcessingTest, PowerOffPassesTheBlockAndFreezesTheMeters)
{
    processor.prepareToPlay(44100.0, 128);
    // One block of noise leaves the meters at values that the powered-off block must not change.
    process(noise(2, 128, 1));
    float before[5];
    const char* ids[] = {"IN_TUBE", "IN_SOLID", "OUT_TUBE", "OUT_SOLID", "OUT_MASTER"};
    for (int m = 0; m < 5; ++m)
        before[m] = meter(ids[m]);

    set("POWER", 0.0f);
    // Level 4 puts samples far above full scale; with power off they still have to come back bit
    // for bit.
    const auto input = noise(2, 128, 2, 4.0f);
    EXPECT_TRUE(identical(process(input), input));
    for (int m = 0; m < 5; ++m)
        EXPECT_EQ(meter(ids[m]), before[m]) << ids[m];
}

TEST_F(BlockProcessingTest, SoloModesChooseThePathAndZeroTheOtherMeters)
{
    struct Mode
    {
        bool tubeSolo, solidSolo, tubeRuns, solidRuns;
    };
    // Each row gives the two solo switches and which paths should run: no solo and both solos run
    // both paths, a single solo runs only its own, and a path that does not run must leave its
    // meters at zero.
    const Mode modes[] = {{false, false, true, true},
                          {true, true, true, true},
                          {true, false, true, false},
                          {false, true, false, true}};
    for (const auto& mode : modes)
    {
        // Labels a failure with the two solo flags, printed as 0 or 1.
        SCOPED_TRACE(testing::Message() << mode.tubeSolo << mode.solidSolo);
        set("TUBE_SOLO", mode.tubeSolo ? 1.0f : 0.0f);
        set("SOLID_SOLO", mode.solidSolo ? 1.0f : 0.0f);
        set("MIX", 0.3f);
        processor.prepareToPlay(48000.0, 64);
        process(noise(2, 64, 3));
        EXPECT_EQ(meter("IN_TUBE") > 0.0f, mode.tubeRuns);
        EXPECT_EQ(meter("OUT_TUBE") > 0.0f, mode.tubeRuns);
        EXPECT_EQ(meter("IN_SOLID") > 0.0f, mode.solidRuns);
        EXPECT_EQ(meter("OUT_SOLID") > 0.0f, mode.solidRuns);
    }
}

TEST_F(BlockProcessingTest, BothSolosSoundLikeNoSolo)
{
    // A second processor in its own folder stays at the defaults, with no solo, and its output for
    // the same input is the expected one.
    TemporaryFolder otherFolder;
    TestProcessor other{otherFolder.getFolder()};
    processor.prepareToPlay(48000.0, 256);
    other.prepareToPlay(48000.0, 256);
    set("TUBE_SOLO", 1.0f);
    set("SOLID_SOLO", 1.0f);

    const auto input = noise(2, 256, 4);
    auto expected = input;
    other.processBlock(expected, midi);
    EXPECT_TRUE(identical(process(input), expected));
}

TEST_F(BlockProcessingTest, MixEndsEqualTheSoloedPaths)
{
    struct Case
    {
        float mix;
        const char* solo;
    };
    // MIX 0 must match a tube-only solo and MIX 1 a solid-only solo, while both input meters of
    // the mixing processor still show that both paths ran.
    for (const auto& c : {Case{0.0f, "TUBE_SOLO"}, Case{1.0f, "SOLID_SOLO"}})
    {
        TemporaryFolder otherFolder;
        TestProcessor soloed{otherFolder.getFolder()};
        soloed.valueTreeState.getParameter(c.solo)->setValueNotifyingHost(1.0f);
        soloed.valueTreeState.getParameter("MIX")->setValueNotifyingHost(0.77f); // no part in a solo
        set("MIX", c.mix);
        processor.prepareToPlay(48000.0, 256);
        soloed.prepareToPlay(48000.0, 256);

        const auto input = noise(2, 256, 5);
        auto expected = input;
        soloed.processBlock(expected, midi);
        EXPECT_TRUE(identical(process(input), expected)) << c.mix;
        EXPECT_GT(meter("IN_SOLID"), 0.0f);
        EXPECT_GT(meter("IN_TUBE"), 0.0f);
    }
}

TEST_F(BlockProcessingTest, MasterZeroSilencesTheOutput)
{
    set("MASTER", 0.0f);
    processor.prepareToPlay(48000.0, 64);
    const auto output = process(noise(2, 64, 6));
    // MASTER at 0 must give exact silence on the left channel and a master meter of exactly 0.
    EXPECT_EQ(output.getMagnitude(0, 64), 0.0f);
    EXPECT_EQ(meter("OUT_MASTER"), 0.0f);
}

TEST_F(BlockProcessingTest, MetersCoverOnlyTheCurrentBlock)
{
    processor.prepareToPlay(48000.0, 512);
    // A loud 512-sample block and then a quiet 16-sample one: a meter that held its peak across
    // blocks would still read near 1.
    process(noise(2, 512, 7, 1.0f));
    auto quiet = noise(2, 16, 8, 0.001f);
    quiet = process(quiet);
    EXPECT_LT(meter("IN_TUBE"), 0.01f);
    EXPECT_LT(meter("OUT_MASTER"), 0.01f);
    // The master meter equals the peak magnitude of the quiet block's left output channel exactly.
    EXPECT_EQ(meter("OUT_MASTER"), quiet.getMagnitude(0, 16));
}

TEST_F(BlockProcessingTest, BadBlocksKeepTheProcessorUsable)
{
    processor.prepareToPlay(48000.0, 64);

    // A block with zero samples must simply return and leave the processor usable.
    juce::AudioBuffer<float> empty(2, 0);
    process(empty);

    // Longer than prepared: processed all the same.
    const auto longBlock = process(noise(2, 4096, 9));
    EXPECT_GT(longBlock.getMagnitude(0, 4096), 0.0f);

    auto broken = noise(2, 64, 10);
    // A NaN on the left and an infinity on the right; only the block after this one is checked,
    // since this block's own output may carry them.
    broken.setSample(0, 5, std::numeric_limits<float>::quiet_NaN());
    broken.setSample(1, 7, std::numeric_limits<float>::infinity());
    process(broken);

    // The filters drop non-finite state at the end of a block, so the next block is clean.
    const auto next = process(noise(2, 64, 11));
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 64; ++i)
            ASSERT_TRUE(std::isfinite(next.getSample(c, i)));
}

// A host's NaN for every parameter at once: the parameters keep their values, so the block sounds as it
// did before, bit for bit. From the switches off too: a NaN that reached a switch would turn it on.
TEST_F(BlockProcessingTest, ParametersSetToNotANumberKeepTheSound)
{
    // Each round sets every switch to one value, which sets POWER and both solos together.
    struct Case
    {
        float switches;
        const char* what;
    };
    // Off the defaults: every float a quarter up its range; every switch off (power off: the input passes),
    // or every switch on (both solos: both paths).
    for (const auto& test : {Case{0.0f, "switches off"}, Case{1.0f, "switches on"}})
    {
        SCOPED_TRACE(test.what);
        for (auto* parameter : processor.getParameters())
            parameter->setValueNotifyingHost(parameter->isBoolean() ? test.switches : 0.25f);
        const auto input = noise(2, 512, 12);
        processor.prepareToPlay(48000.0, 512);
        const auto expected = process(input);
        // A non-silent expected block keeps the later equality from passing on silence alone.
        ASSERT_GT(expected.getMagnitude(0, 512), 0.0f);

        for (auto* parameter : processor.getParameters())
            parameter->setValueNotifyingHost(std::numeric_limits<float>::quiet_NaN());
        // A second prepare gives the filters the same starting state as the expected block had, so
        // the NaN values are the only difference.
        processor.prepareToPlay(48000.0, 512);
        EXPECT_TRUE(identical(process(input), expected));
    }
}

// Subnormal samples are flushed while a block runs, and the caller gets its own floating-point mode back.
TEST_F(BlockProcessingTest, TinyBlocksGiveNoSubnormalsAndKeepTheCallersMode)
{
    struct Case
    {
        const char* callerMode;
        bool flushInCaller;
    };
    for (const auto& test : {Case{"denormals allowed", false}, Case{"denormals flushed", true}})
    {
        SCOPED_TRACE(test.callerMode);
        // The caller's whole MXCSR is saved here and restored after the blocks, so later tests run
        // in their own mode.
        const auto saved = _mm_getcsr();
        juce::FloatVectorOperations::disableDenormalisedNumberSupport(test.flushInCaller);
        // The control bits; the lower six are exception flags that any arithmetic may raise.
        const auto controlBits = ~0x3fu;
        const auto callerMode = _mm_getcsr() & controlBits;

        processor.prepareToPlay(48000.0, 64);
        juce::AudioBuffer<float> tiny(2, 64);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 64; ++i)
                tiny.setSample(c, i, i % 2 == 0 ? 1e-39f : -1e-39f);
        int subnormals = 0;
        // Four blocks in a row, so subnormals that could arise from state carried between blocks
        // are counted as well.
        for (int block = 0; block < 4; ++block)
        {
            const auto output = process(tiny);
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 64; ++i)
                    subnormals += std::fpclassify(output.getSample(c, i)) == FP_SUBNORMAL ? 1 : 0;
        }
        const auto modeAfter = _mm_getcsr() & controlBits;
        _mm_setcsr(saved);

        EXPECT_EQ(subnormals, 0) << "subnormal output samples";
        // processBlock must hand back the flush-to-zero, denormals-are-zero, rounding and
        // exception-mask bits exactly as the caller set them.
        EXPECT_EQ(modeAfter, callerMode);
    }
}

// The processor against the plain transcription of its formulas, over seconds of audio with random
// settings changed between blocks, solo and power switching and varying block lengths.
TEST_F(BlockProcessingTest, MatchesTheReferenceBitForBit)
{
    for (const double sampleRate : {22050.0, 44100.0, 48000.0, 96000.0})
    {
        SCOPED_TRACE(sampleRate);
        TemporaryFolder otherFolder;
        TestProcessor settings{otherFolder.getFolder()};
        // The reference reads processor's parameter state, so every change made through set() or
        // setValueNotifyingHost reaches both.
        ReferenceProcessor reference(processor.valueTreeState);
        // Seeded with the sample rate, so each rate gets its own sequence and every run repeats
        // it.
        std::mt19937 random(static_cast<unsigned>(sampleRate));
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);

        const int maximumBlock = 1024;
        processor.prepareToPlay(sampleRate, maximumBlock);
        reference.prepare(sampleRate, maximumBlock, 2);

        int processed = 0;
        // Runs blocks until three seconds of samples at this rate have gone through.
        for (int block = 0; processed < (int)sampleRate * 3; ++block)
        {
            // Every seventh block each parameter has an even chance of a new random value; every
            // eleventh block POWER is switched off with probability 0.2.
            if (block % 7 == 0)
                for (auto* parameter : processor.getParameters())
                    if (unit(random) < 0.5f)
                        parameter->setValueNotifyingHost(unit(random));
            if (block % 11 == 0)
                set("POWER", unit(random) < 0.2f ? 0.0f : 1.0f);

            // The length is 0 to 1023, since unit is below 1, so empty blocks occur as well.
            const int length = (int)(unit(random) * maximumBlock);
            // Seeded with the block index, at a level between 0.1 and 3.1.
            const auto input = noise(2, length, (unsigned)block, 0.1f + 3.0f * unit(random));
            auto expected = input;
            reference.process(expected);
            const auto output = process(input);

            // ASSERT stops at the first block that differs, so one divergence does not flood the
            // output with later failures.
            ASSERT_TRUE(identical(output, expected)) << "block " << block;
            ASSERT_EQ(meter("IN_TUBE"), reference.inTube);
            ASSERT_EQ(meter("IN_SOLID"), reference.inSolid);
            ASSERT_EQ(meter("OUT_TUBE"), reference.outTube);
            ASSERT_EQ(meter("OUT_SOLID"), reference.outSolid);
            ASSERT_EQ(meter("OUT_MASTER"), reference.outMaster);
            processed += length;
        }
    }
}
