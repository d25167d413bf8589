#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

// The peak equalisers of the tube and solid paths. Coefficients are made once per block from the
// path's GAIN, FREQ and Q and copied into the duplicator's shared set without allocating.
struct PeakEqualisers
{
    using Coefficients = juce::dsp::IIR::Coefficients<float>;
    using Duplicator = juce::dsp::ProcessorDuplicator<juce::dsp::IIR::Filter<float>, Coefficients>;

    PeakEqualisers(juce::AudioProcessorValueTreeState* state, double initialSampleRate,
                   Coefficients::Ptr tubeCoefficients, Coefficients::Ptr solidCoefficients);

    void processTube(juce::AudioBuffer<float>& buffer);
    void processSolid(juce::AudioBuffer<float>& buffer);

    // Highest centre frequency used for the coefficients: a bell at or above half the sample rate
    // has its poles outside the unit circle. 0.45 of the rate keeps a margin below that edge.
    static float maximumFrequency(double sampleRate) noexcept;

    // The five normalised coefficients for one block, as the duplicator's shared set receives them.
    static std::array<float, 6> makeCoefficients(double sampleRate, float frequency, float q,
                                                 float gainDecibels) noexcept;

    juce::AudioProcessorValueTreeState* valueTreeState;
    double sampleRate;
    Duplicator tubeFilter;
    Duplicator solidFilter;

private:
    struct PathParameters
    {
        std::atomic<float>* gain;
        std::atomic<float>* frequency;
        std::atomic<float>* q;
    };

    void process(Duplicator& filter, const PathParameters& parameters, juce::AudioBuffer<float>& buffer);

    PathParameters tubeParameters, solidParameters;
};
