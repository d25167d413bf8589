/*
 * Builds bell-filter coefficients for each path once per block from that path's gain, frequency
 * and Q, writes them into the path's duplicator and then filters the whole buffer in place. The
 * owner must set the sample rate before the first block, because it feeds both the filter design
 * and the frequency cap.
 */
#include "processor/PeakEqualisers.h"

#include "processor/ParameterIds.h"

// The raw parameter pointers are looked up only here, so the state must already hold both paths'
// GAIN, FREQ and Q parameters and must outlive this object.
PeakEqualisers::PeakEqualisers(juce::AudioProcessorValueTreeState* state, double initialSampleRate,
                               Coefficients::Ptr tubeCoefficients, Coefficients::Ptr solidCoefficients)
    : valueTreeState(state), sampleRate(initialSampleRate), tubeFilter(std::move(tubeCoefficients)),
      solidFilter(std::move(solidCoefficients)),
      tubeParameters{state->getRawParameterValue(ParameterIds::gainTube),
                     state->getRawParameterValue(ParameterIds::freqTube),
                     state->getRawParameterValue(ParameterIds::qTube)},
      solidParameters{state->getRawParameterValue(ParameterIds::gainSolid),
                      state->getRawParameterValue(ParameterIds::freqSolid),
                      state->getRawParameterValue(ParameterIds::qSolid)}
{
}

float PeakEqualisers::maximumFrequency(double rate) noexcept
{
    // At 48000 Hz the cap is 21600 Hz; at 22050 Hz it is 9922.5 Hz, which is below the solid
    // path's 12000 Hz maximum.
    return static_cast<float>(rate * 0.45);
}

std::array<float, 6> PeakEqualisers::makeCoefficients(double rate, float frequency, float q,
                                                      float gainDecibels) noexcept
{
    // GAIN is in decibels but the peak filter takes a linear factor, so 6 dB becomes about 2.0.
    const auto gainFactor = juce::Decibels::decibelsToGain(gainDecibels);
    return juce::dsp::IIR::ArrayCoefficients<float>::makePeakFilter(
        rate, juce::jmin(frequency, maximumFrequency(rate)), q, gainFactor);
}

void PeakEqualisers::processTube(juce::AudioBuffer<float>& buffer)
{
    process(tubeFilter, tubeParameters, buffer);
}

void PeakEqualisers::processSolid(juce::AudioBuffer<float>& buffer)
{
    process(solidFilter, solidParameters, buffer);
}

void PeakEqualisers::process(Duplicator& filter, const PathParameters& parameters,
                             juce::AudioBuffer<float>& buffer)
{
    const auto gainDecibels = parameters.gain->load(std::memory_order_relaxed);
    const auto frequency = parameters.frequency->load(std::memory_order_relaxed);
    const auto q = parameters.q->load(std::memory_order_relaxed);
    *filter.state = makeCoefficients(sampleRate, frequency, q, gainDecibels);

    // The coefficients are written before this check, so they follow the parameters even on an
    // empty block.
    if (buffer.getNumChannels() == 0 || buffer.getNumSamples() == 0)
        return;

    juce::dsp::AudioBlock<float> block(buffer);
    filter.process(juce::dsp::ProcessContextReplacing<float>(block));
}
