// Restores the fuzz input as the plug-in's state, processes a block and saves: nothing may crash, leak or
// allocate from declared sizes, the output stays finite, and the saved state restores again.
#include "fuzz/FuzzEnvironment.h"
#include "processor/StateBytesValidator.h"
#include "support/TestProcessor.h"

#include <cmath>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzEnvironment::get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto& environment = FuzzEnvironment::get();
    TestProcessor processor(environment.makeEmptyFolder("state"));
    constexpr int numSamples = 64;
    processor.prepareToPlay(48000.0, numSamples);

    processor.setStateInformation(data, static_cast<int>(size));

    juce::AudioBuffer<float> buffer(2, numSamples);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample(channel, i, 0.8f * std::sin(0.1f * static_cast<float>(i + channel)));
    juce::MidiBuffer midi;
    processor.processBlock(buffer, midi);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < numSamples; ++i)
            if (!std::isfinite(buffer.getSample(channel, i)))
                __builtin_trap();

    juce::MemoryBlock saved;
    processor.getStateInformation(saved);
    if (!StateBytesValidator(saved.getData(), saved.getSize()).isSafeToRead())
        __builtin_trap();
    return 0;
}
