/*
 * Applies the two waveshapers in place, one sample at a time, after scaling each sample by decibel
 * gains read through cached converters. The tube curve is linear between its two knees and bends
 * toward ±1 outside them, more gently on one side than the other.
 */
#include "processor/SaturationStages.h"

#include "processor/ParameterIds.h"

#include <cmath>

namespace
{
// Outside −0.05..0.6 the tube curve leaves its linear stretch, and each piece meets that stretch
// at its knee; for example, x = 0.6 gives (0.6 − 0.36)/(0.6 − 0.2) = 0.6.
constexpr float lowKnee = 0.05f;
constexpr float highKnee = 0.6f;
const float lowKneeSquared = std::pow(lowKnee, 2.0f);     // 0.0025000002
const float highKneeSquared = std::pow(highKnee, 2.0f);   // 0.36000001
constexpr float lowDenominator = 1.0f - 2.0f * lowKnee;   // 0.9
constexpr float highDenominator = 2.0f * highKnee - 1.0f; // 0.20000005

std::atomic<float>* rawValue(juce::AudioProcessorValueTreeState* state, const char* id)
{
    auto* value = state->getRawParameterValue(id);
    jassert(value != nullptr);
    return value;
}
} // namespace

// TRIM gets two converters, one per path, and each keeps its own cached value.
SaturationStages::SaturationStages(juce::AudioProcessorValueTreeState* state)
    : valueTreeState(state), trimForTube(rawValue(state, ParameterIds::trim)),
      inputTube(rawValue(state, ParameterIds::inputTube)), trimForSolid(rawValue(state, ParameterIds::trim)),
      inputSolid(rawValue(state, ParameterIds::inputSolid))
{
}

float SaturationStages::tubeCurve(float x) noexcept
{
    // For example, x = 1.0 gives (1 − 0.36)/(1 − 0.2) = 0.8, and large inputs approach ±1.
    if (x < -lowKnee)
        return (x + lowKneeSquared) / (lowDenominator - x);
    if (x > highKnee)
        return (x - highKneeSquared) / (x - highDenominator);
    if (x >= -lowKnee)
        return x;
    return 0.0f; // not a number
}

float SaturationStages::solidCurve(float sample, float k) noexcept
{
    // Equal to tanh(k·sample/2), so the result stays within −1..1; with k = 2, a sample of 0.5
    // gives about 0.462.
    return 2.0f / (1.0f + std::exp(-k * sample)) - 1.0f;
}

void SaturationStages::processTube(juce::AudioBuffer<float>& buffer)
{
    const auto numSamples = buffer.getNumSamples();
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        auto* samples = buffer.getWritePointer(channel);
        for (int i = 0; i < numSamples; ++i)
        {
            const auto input = inputTube.read();
            const auto trim = trimForTube.read();
            // The gains are read inside the loop, so a parameter change takes effect from the next
            // sample.
            samples[i] = tubeCurve((input * samples[i]) * trim);
        }
    }
}

void SaturationStages::processSolid(juce::AudioBuffer<float>& buffer)
{
    const auto numSamples = buffer.getNumSamples();
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        auto* samples = buffer.getWritePointer(channel);
        for (int i = 0; i < numSamples; ++i)
        {
            const auto input = inputSolid.read();
            const auto trim = trimForSolid.read();
            // Both gains are positive, so k is always above 1; at 0 dB for both, k = 2 and the
            // curve equals tanh(sample).
            samples[i] = solidCurve(samples[i], trim * input + 1.0f);
        }
    }
}
