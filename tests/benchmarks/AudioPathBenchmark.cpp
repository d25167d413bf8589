/*
 * Measures the time per stereo frame of three audio paths at blocks of 64, 512 and 2048 frames:
 * the test processor's processBlock, the reference processor's process, and a hand-written loop of
 * two saturation curves and two biquads per channel. Each benchmark builds its input once, then
 * copies it into a working buffer before every pass so each pass starts from the same samples.
 * After the timed loop, reportFrames turns the iteration count into a per-frame time.
 */
#include "processor/SaturationStages.h"
#include "support/ReferenceProcessor.h"
#include "support/TemporaryFolder.h"
#include "support/TestProcessor.h"

#include <benchmark/benchmark.h>

#include <random>

// Nanoseconds per stereo frame at 48 kHz for the processor, the plain reference transcription and a floor:
// the bare per-sample arithmetic with constant gains, fixed coefficients and no parameter reads.
namespace
{
constexpr double sampleRate = 48000.0;

juce::AudioBuffer<float> makeInput(int blockSize)
{
    juce::AudioBuffer<float> buffer(2, blockSize);
    // A fixed seed gives every run and every benchmark the same samples, and the ±0.8 range keeps
    // them below full scale.
    std::mt19937 random(1);
    std::uniform_real_distribution<float> distribution(-0.8f, 0.8f);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < blockSize; ++i)
            buffer.setSample(c, i, distribution(random));
    return buffer;
}

void reportFrames(benchmark::State& state, int blockSize)
{
    // Seconds per frame, shown with an SI prefix (n for nanoseconds).
    state.counters["per_frame"] = benchmark::Counter(
        (double)state.iterations() * blockSize, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void processor(benchmark::State& state)
{
    const auto blockSize = (int)state.range(0);
    // Held for the whole function so JUCE stays initialised while the plugin below is built, used
    // and destroyed.
    juce::ScopedJuceInitialiser_GUI juce;
    TemporaryFolder folder;
    TestProcessor plugin{folder.getFolder()};
    plugin.prepareToPlay(sampleRate, blockSize);
    const auto input = makeInput(blockSize);
    juce::AudioBuffer<float> buffer(2, blockSize);
    juce::MidiBuffer midi;
    for (auto _ : state)
    {
        // Restoring the input each pass stops the in-place output from feeding the next pass.
        // Passing true keeps the buffer's allocation.
        buffer.makeCopyOf(input, true);
        plugin.processBlock(buffer, midi);
        // Keeps the compiler from discarding the processing as unused work.
        benchmark::DoNotOptimize(buffer.getReadPointer(0));
    }
    reportFrames(state, blockSize);
}

void reference(benchmark::State& state)
{
    const auto blockSize = (int)state.range(0);
    juce::ScopedJuceInitialiser_GUI juce;
    TemporaryFolder folder;
    TestProcessor plugin{folder.getFolder()};
    // The oracle is built on the plugin's parameter state, so it is declared after the plugin and
    // destroyed before it.
    ReferenceProcessor oracle(plugin.valueTreeState);
    oracle.prepare(sampleRate, blockSize, 2);
    const auto input = makeInput(blockSize);
    juce::AudioBuffer<float> buffer(2, blockSize);
    for (auto _ : state)
    {
        buffer.makeCopyOf(input, true);
        oracle.process(buffer);
        benchmark::DoNotOptimize(buffer.getReadPointer(0));
    }
    reportFrames(state, blockSize);
}

// Transposed direct form II, with coefficients already divided by a0. s1 and s2 carry state
// between samples and start at zero.
struct Biquad
{
    float b0, b1, b2, a1, a2, s1 = 0, s2 = 0;

    float process(float x)
    {
        const float y = x * b0 + s1;
        s1 = x * b1 - y * a1 + s2;
        s2 = x * b2 - y * a2;
        return y;
    }
};

void floorArithmetic(benchmark::State& state)
{
    const auto blockSize = (int)state.range(0);
    const auto input = makeInput(blockSize);
    juce::AudioBuffer<float> buffer(2, blockSize);
    // ArrayCoefficients holds b0, b1, b2, a0, a1, a2. The loops below divide by entry 3, which is
    // a0, so process needs no a0 term.
    const auto tubeSet =
        juce::dsp::IIR::ArrayCoefficients<float>::makePeakFilter(sampleRate, 1530.0f, 2.66f, 1.0f);
    const auto solidSet =
        juce::dsp::IIR::ArrayCoefficients<float>::makePeakFilter(sampleRate, 7000.0f, 2.66f, 1.0f);
    // Each channel has its own filters so their states stay separate.
    Biquad tube[2], solid[2];
    for (auto& f : tube)
        f = {tubeSet[0] / tubeSet[3], tubeSet[1] / tubeSet[3], tubeSet[2] / tubeSet[3],
             tubeSet[4] / tubeSet[3], tubeSet[5] / tubeSet[3]};
    for (auto& f : solid)
        f = {solidSet[0] / solidSet[3], solidSet[1] / solidSet[3], solidSet[2] / solidSet[3],
             solidSet[4] / solidSet[3], solidSet[5] / solidSet[3]};
    // 0.3 dB gives a gain of about 1.035, so k is about 2.035.
    const float trim = juce::Decibels::decibelsToGain(0.3f), k = trim + 1.0f;
    for (auto _ : state)
    {
        for (int c = 0; c < 2; ++c)
        {
            const auto* in = input.getReadPointer(c);
            auto* out = buffer.getWritePointer(c);
            for (int i = 0; i < blockSize; ++i)
            {
                // The tube path trims the input before its curve, while the solid path takes the
                // raw input with k. The two outputs are averaged and then scaled by a fixed
                // factor.
                const float t = tube[c].process(SaturationStages::tubeCurve(in[i] * trim));
                const float s = solid[c].process(SaturationStages::solidCurve(in[i], k));
                out[i] = ((0.5f * s) + (t * 0.5f)) * 1.2735f;
            }
        }
        benchmark::DoNotOptimize(buffer.getReadPointer(0));
    }
    reportFrames(state, blockSize);
}
} // namespace

// Each Arg becomes state.range(0), the block size, in a separate run.
BENCHMARK(processor)->Arg(64)->Arg(512)->Arg(2048);
BENCHMARK(reference)->Arg(64)->Arg(512)->Arg(2048);
BENCHMARK(floorArithmetic)->Arg(64)->Arg(512)->Arg(2048);

BENCHMARK_MAIN();
