#include "support/ReferenceProcessor.h"

#include <cmath>

namespace
{
float g(float decibels)
{
    return juce::Decibels::decibelsToGain(decibels);
}
} // namespace

ReferenceProcessor::ReferenceProcessor(juce::AudioProcessorValueTreeState& stateToUse) : state(stateToUse) {}

float ReferenceProcessor::read(const char* id) const
{
    return state.getRawParameterValue(id)->load();
}

void ReferenceProcessor::prepare(double rate, int maximumBlockSize, int numChannels)
{
    const juce::dsp::ProcessSpec spec{rate, (juce::uint32)maximumBlockSize, (juce::uint32)numChannels};
    sampleRate = rate;
    tubeFilter.prepare(spec);
    solidFilter.prepare(spec);
    tubeBuffer.setSize(numChannels, maximumBlockSize);
    solidBuffer.setSize(numChannels, maximumBlockSize);
    inTube = inSolid = outTube = outSolid = outMaster = 0.0f;
}

void ReferenceProcessor::tubeWaveshaper(juce::AudioBuffer<float>& buffer) const
{
    const float L = 0.05f, H = 0.6f;
    const float L2 = std::pow(L, 2.0f), H2 = std::pow(H, 2.0f);
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const float gIn = g(read("INPUT_TUBE"));
            const float gTrim = g(read("TRIM"));
            const float x = (gIn * buffer.getSample(c, i)) * gTrim;
            float y;
            if (std::isnan(x))
                y = 0.0f;
            else if (x < -L)
                y = (x + L2) / ((1.0f - 2.0f * L) - x);
            else if (x <= H)
                y = x;
            else
                y = (x - H2) / (x - (2.0f * H - 1.0f));
            buffer.setSample(c, i, y);
        }
}

void ReferenceProcessor::solidWaveshaper(juce::AudioBuffer<float>& buffer) const
{
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const float gIn = g(read("INPUT_SOLID"));
            const float gTrim = g(read("TRIM"));
            const float k = gTrim * gIn + 1.0f;
            buffer.setSample(c, i, 2.0f / (1.0f + std::exp(-k * buffer.getSample(c, i))) - 1.0f);
        }
}

void ReferenceProcessor::equalise(Filter& filter, const char* gainId, const char* freqId, const char* qId,
                                  juce::AudioBuffer<float>& buffer) const
{
    const float gain = g(read(gainId));
    const float frequency = juce::jmin(read(freqId), (float)(sampleRate * 0.45));
    const float q = read(qId);
    auto coefficients = juce::dsp::IIR::Coefficients<float>::makePeakFilter(sampleRate, frequency, q, gain);
    *filter.state = *coefficients;
    if (buffer.getNumChannels() == 0 || buffer.getNumSamples() == 0)
        return;
    juce::dsp::AudioBlock<float> block(buffer);
    filter.process(juce::dsp::ProcessContextReplacing<float>(block));
}

void ReferenceProcessor::process(juce::AudioBuffer<float>& block)
{
    juce::ScopedNoDenormals noDenormals;
    const int n = block.getNumSamples();
    const bool tubeSolo = read("TUBE_SOLO") != 0.0f;
    const bool solidSolo = read("SOLID_SOLO") != 0.0f;
    if (read("POWER") == 0.0f)
        return;

    const bool both = tubeSolo == solidSolo;
    if (both)
    {
        tubeBuffer.makeCopyOf(block, true);
        solidBuffer.makeCopyOf(block, true);
        tubeWaveshaper(tubeBuffer);
        solidWaveshaper(solidBuffer);
        inTube = tubeBuffer.getMagnitude(0, n);
        inSolid = solidBuffer.getMagnitude(0, n);
        equalise(tubeFilter, "GAIN_TUBE", "FREQ_TUBE", "Q_TUBE", tubeBuffer);
        equalise(solidFilter, "GAIN_SOLID", "FREQ_SOLID", "Q_SOLID", solidBuffer);
        tubeBuffer.applyGain(read("OUTPUT_TUBE"));
        solidBuffer.applyGain(read("OUTPUT_SOLID"));
        outTube = tubeBuffer.getMagnitude(0, n);
        outSolid = solidBuffer.getMagnitude(0, n);
        const float mix = read("MIX");
        const float rest = 1.0f - mix;
        for (int c = 0; c < block.getNumChannels(); ++c)
            for (int i = 0; i < n; ++i)
                block.setSample(c, i,
                                (mix * solidBuffer.getSample(c, i)) + (tubeBuffer.getSample(c, i) * rest));
    }
    else if (tubeSolo)
    {
        tubeBuffer.makeCopyOf(block, true);
        tubeWaveshaper(tubeBuffer);
        inTube = tubeBuffer.getMagnitude(0, n);
        inSolid = 0.0f;
        equalise(tubeFilter, "GAIN_TUBE", "FREQ_TUBE", "Q_TUBE", tubeBuffer);
        tubeBuffer.applyGain(read("OUTPUT_TUBE"));
        outTube = tubeBuffer.getMagnitude(0, n);
        outSolid = 0.0f;
        for (int c = 0; c < block.getNumChannels(); ++c)
            block.copyFrom(c, 0, tubeBuffer, c, 0, n);
    }
    else
    {
        solidBuffer.makeCopyOf(block, true);
        solidWaveshaper(solidBuffer);
        inSolid = solidBuffer.getMagnitude(0, n);
        inTube = 0.0f;
        equalise(solidFilter, "GAIN_SOLID", "FREQ_SOLID", "Q_SOLID", solidBuffer);
        solidBuffer.applyGain(read("OUTPUT_SOLID"));
        outSolid = solidBuffer.getMagnitude(0, n);
        outTube = 0.0f;
        for (int c = 0; c < block.getNumChannels(); ++c)
            block.copyFrom(c, 0, solidBuffer, c, 0, n);
    }

    for (int c = 0; c < block.getNumChannels(); ++c)
        block.applyGain(c, 0, n, 1.2735f);
    block.applyGain(read("MASTER"));
    outMaster = block.getMagnitude(0, n);
}
