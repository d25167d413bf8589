#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The two waveshapers: the tube path's asymmetric soft clipper and the solid path's sigmoid.
// Both read their drive parameters for every sample; a decibel gain is converted again only when its
// raw value changed since the previous sample, which gives the same result without a power per sample.
struct SaturationStages
{
    explicit SaturationStages(juce::AudioProcessorValueTreeState* state);

    void processTube(juce::AudioBuffer<float>& buffer);
    void processSolid(juce::AudioBuffer<float>& buffer);

    // The tube curve for one driven sample.
    static float tubeCurve(float x) noexcept;
    // The solid curve for one sample and steepness k.
    static float solidCurve(float sample, float k) noexcept;

    juce::AudioProcessorValueTreeState* valueTreeState;

private:
    // A decibel parameter with its last converted gain.
    struct DecibelGain
    {
        explicit DecibelGain(std::atomic<float>* rawValue) : raw(rawValue) {}

        float read() noexcept
        {
            const auto value = raw->load(std::memory_order_relaxed);
            if (!(value == lastValue))
            {
                lastValue = value;
                gain = juce::Decibels::decibelsToGain(value);
            }
            return gain;
        }

        std::atomic<float>* raw;
        float lastValue = 0.0f;
        float gain = 1.0f;
    };

    DecibelGain trimForTube, inputTube, trimForSolid, inputSolid;
};
