#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

// A plain transcription of the plug-in's audio path, kept as an oracle: every parameter is looked up by
// its ID and converted for every sample, and fresh filter coefficients are made every block.
class ReferenceProcessor
{
public:
    explicit ReferenceProcessor(juce::AudioProcessorValueTreeState& state);

    void prepare(double sampleRate, int maximumBlockSize, int numChannels);
    void process(juce::AudioBuffer<float>& block);

    float inTube = 0.0f, inSolid = 0.0f, outTube = 0.0f, outSolid = 0.0f, outMaster = 0.0f;

private:
    using Filter =
        juce::dsp::ProcessorDuplicator<juce::dsp::IIR::Filter<float>, juce::dsp::IIR::Coefficients<float>>;

    float read(const char* id) const;
    void tubeWaveshaper(juce::AudioBuffer<float>& buffer) const;
    void solidWaveshaper(juce::AudioBuffer<float>& buffer) const;
    void equalise(Filter& filter, const char* gainId, const char* freqId, const char* qId,
                  juce::AudioBuffer<float>& buffer) const;

    juce::AudioProcessorValueTreeState& state;
    double sampleRate = 0.0;
    Filter tubeFilter{new juce::dsp::IIR::Coefficients<float>()};
    Filter solidFilter{new juce::dsp::IIR::Coefficients<float>()};
    juce::AudioBuffer<float> tubeBuffer, solidBuffer;
};
