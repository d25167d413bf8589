/*
 * Checks the two saturation curves and the peak equaliser coefficients directly, then runs whole
 * processors through extreme equaliser settings at many sample rates. The tube curve must pass its
 * middle range through unchanged and bend unevenly toward ±1 outside it. The solid curve must
 * match tanh at drive 2 and settle at ±1. The coefficient maker must equal the framework's peak
 * filter, except that a frequency above its limit is replaced by the limit.
 */
#include "processor/PeakEqualisers.h"
#include "processor/SaturationStages.h"
#include "support/TemporaryFolder.h"
#include "support/TestProcessor.h"

#include <gtest/gtest.h>

#include <random>

TEST(TubeCurve, PassesTheMiddleAndBendsTheEnds)
{
    // Exact equality, not nearness: across this range the curve returns its input unchanged.
    // Adding 0.001 repeatedly drifts, so the exact end points are checked separately below.
    for (float x = -0.05f; x <= 0.6f; x += 0.001f)
        ASSERT_EQ(SaturationStages::tubeCurve(x), x) << x;
    EXPECT_EQ(SaturationStages::tubeCurve(-0.05f), -0.05f);
    EXPECT_EQ(SaturationStages::tubeCurve(0.6f), 0.6f);

    // The two ends bend unevenly: +1 maps to 0.8 but -1 maps to -0.525, so the negative side is
    // compressed harder.
    const std::pair<float, float> cases[] = {
        {1.0f, 0.8f}, {-1.0f, -0.525f}, {2.0f, 0.91111f}, {-2.0f, -0.68879f}, {-0.5f, -0.35536f}};
    for (const auto& [input, expected] : cases)
        EXPECT_NEAR(SaturationStages::tubeCurve(input), expected, 1e-5f) << input;

    // NaN yields 0, and huge inputs of either sign come within 1e-5 of ±1.
    EXPECT_EQ(SaturationStages::tubeCurve(std::numeric_limits<float>::quiet_NaN()), 0.0f);
    EXPECT_NEAR(SaturationStages::tubeCurve(1e6f), 1.0f, 1e-5f);
    EXPECT_NEAR(SaturationStages::tubeCurve(-1e6f), -1.0f, 1e-5f);
}

TEST(SolidCurve, IsTanhAtUnityDriveAndLimitsAtOne)
{
    // At drive 2 the curve equals tanh(x), for example 0.1 gives 0.099668 and 1 gives 0.761594.
    EXPECT_NEAR(SaturationStages::solidCurve(0.1f, 2.0f), 0.099668f, 1e-6f);
    EXPECT_NEAR(SaturationStages::solidCurve(1.0f, 2.0f), 0.761594f, 1e-6f);
    for (float x = -3.0f; x <= 3.0f; x += 0.01f)
        ASSERT_NEAR(SaturationStages::solidCurve(x, 2.0f), std::tanh(x), 1e-6f) << x;
    EXPECT_EQ(SaturationStages::solidCurve(1000.0f, 2.0f), 1.0f);
    EXPECT_EQ(SaturationStages::solidCurve(-1000.0f, 2.0f), -1.0f);
    // More drive steepens the curve without moving its limits.
    EXPECT_GT(SaturationStages::solidCurve(0.3f, 5.0f), SaturationStages::solidCurve(0.3f, 2.0f));
    EXPECT_EQ(SaturationStages::solidCurve(1000.0f, 5.0f), 1.0f);
}

TEST(PeakEqualiserCoefficients, AreTheFrameworkPeakFilterBelowTheLimit)
{
    // From 44.1 kHz up every frequency of both ranges stays below the limit, so the coefficients are
    // exactly the framework's peak filter for the frequency as set.
    for (const double rate : {44100.0, 48000.0, 88200.0, 96000.0, 192000.0})
        for (const float frequency : {2.0f, 60.0f, 1530.0f, 3000.0f, 7000.0f, 12000.0f})
            for (const float gain : {-10.0f, 0.0f, 10.0f})
            {
                // Gain goes in as decibels here but as a linear factor to the framework. The
                // comparison is exact, so the conversion inside must give the same floats.
                const auto ours = PeakEqualisers::makeCoefficients(rate, frequency, 0.3f, gain);
                const auto framework = juce::dsp::IIR::ArrayCoefficients<float>::makePeakFilter(
                    rate, frequency, 0.3f, juce::Decibels::decibelsToGain(gain));
                EXPECT_EQ(ours, framework) << rate << " " << frequency << " " << gain;
            }
}

TEST(PeakEqualiserCoefficients, UnityGainMakesEveryBEqualItsA)
{
    // At 0 dB the peak filter is flat, so the three coefficients at indices 0 to 2 equal those at
    // 3 to 5 in order.
    const auto c = PeakEqualisers::makeCoefficients(48000.0, 1530.0f, 2.66f, 0.0f);
    EXPECT_EQ(c[0], c[3]);
    EXPECT_EQ(c[1], c[4]);
    EXPECT_EQ(c[2], c[5]);
}

TEST(PeakEqualiserCoefficients, CentreFrequencyIsLimitedBelowHalfTheSampleRate)
{
    // At 22.05 kHz a 12 kHz centre lies above half the rate (11.025 kHz). It must give the same
    // coefficients as maximumFrequency, which sits strictly below half the rate.
    EXPECT_EQ(
        PeakEqualisers::makeCoefficients(22050.0, 12000.0f, 2.66f, 6.0f),
        PeakEqualisers::makeCoefficients(22050.0, PeakEqualisers::maximumFrequency(22050.0), 2.66f, 6.0f));
    EXPECT_LT(PeakEqualisers::maximumFrequency(22050.0), 11025.0f);
}

// Every rate a host may use, the extreme settings of both paths: the output stays finite and bounded.
TEST(PeakEqualiserStability, ExtremeSettingsStayBoundedAtEveryRate)
{
    struct Extreme
    {
        float freqTube, qTube, gainTube, freqSolid, qSolid, gainSolid;
    };
    const Extreme extremes[] = {
        {3000, 0.3f, 10, 12000, 0.3f, 10}, {3000, 5, -10, 12000, 5, -10},
        {3000, 5, 10, 12000, 5, 10},       {60, 0.3f, -10, 2000, 0.3f, -10},
        {3000, 2.66f, 0, 12000, 2.66f, 0}, {3000, 0.3f, -10, 12000, 0.3f, -10},
    };
    const double rates[] = {8000, 11025, 16000, 22050, 32000, 44100, 48000, 88200, 96000, 192000};

    for (const double rate : rates)
        for (const auto& e : extremes)
            for (const bool sweep : {false, true})
            {
                SCOPED_TRACE(testing::Message() << rate << " Hz, solid " << e.freqSolid << " Hz "
                                                << e.gainSolid << " dB, sweep " << sweep);
                TemporaryFolder folder;
                TestProcessor processor{folder.getFolder()};
                // Values are given in parameter units and converted to normalised form below.
                // Every extreme also gets raised input levels on both paths and a raised master
                // level.
                const std::pair<const char*, float> settings[] = {
                    {"FREQ_TUBE", e.freqTube},   {"Q_TUBE", e.qTube},   {"GAIN_TUBE", e.gainTube},
                    {"FREQ_SOLID", e.freqSolid}, {"Q_SOLID", e.qSolid}, {"GAIN_SOLID", e.gainSolid},
                    {"INPUT_TUBE", 20},          {"INPUT_SOLID", 20},   {"MASTER", 3.16f}};
                for (const auto& [id, value] : settings)
                {
                    auto* parameter = processor.valueTreeState.getParameter(id);
                    parameter->setValueNotifyingHost(parameter->convertTo0to1(value));
                }

                const int blockSize = 512;
                processor.prepareToPlay(rate, blockSize);
                juce::AudioBuffer<float> buffer(2, blockSize);
                juce::MidiBuffer midi;
                // The fixed seed makes the noise, and so any failure, repeat exactly from run to
                // run.
                std::mt19937 random(7);
                std::uniform_real_distribution<float> fullScale(-1.0f, 1.0f);
                double phase = 0.0;
                float largest = 0.0f;
                // Two seconds of audio at each rate. Blocks are always 512 samples, so the last
                // one may run past this count.
                const int totalSamples = (int)rate * 2;
                for (int done = 0; done < totalSamples; done += blockSize)
                {
                    for (int i = 0; i < blockSize; ++i)
                    {
                        float sample = fullScale(random);
                        if (sweep)
                        {
                            // The sweep rises exponentially from 20 Hz at the start to half the
                            // rate at the end. The phase adds 2π·f/rate per sample, so the
                            // frequency changes without jumps. For example, at 48 kHz halfway
                            // through, f = 20·1200^0.5 ≈ 693 Hz.
                            const double progress = (double)(done + i) / totalSamples;
                            phase += juce::MathConstants<double>::twoPi * 20.0 *
                                     std::pow(rate * 0.5 / 20.0, progress) / rate;
                            sample = (float)std::sin(phase);
                        }
                        buffer.setSample(0, i, sample);
                        buffer.setSample(1, i, sample);
                    }
                    processor.processBlock(buffer, midi);
                    for (int c = 0; c < 2; ++c)
                        for (int i = 0; i < blockSize; ++i)
                        {
                            const auto value = buffer.getSample(c, i);
                            ASSERT_TRUE(std::isfinite(value));
                            largest = std::max(largest, std::abs(value));
                        }
                }
                // Finiteness is asserted for every sample, and this loose bound only catches
                // runaway growth.
                EXPECT_LT(largest, 100.0f);
            }
}
