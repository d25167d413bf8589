#include "fuzz/FuzzEnvironment.h"

#include "processor/StateBytesValidator.h"

#include <cmath>
#include <filesystem>

FuzzEnvironment::FuzzEnvironment()
{
    juce::initialiseJuce_GUI();
}

FuzzEnvironment& FuzzEnvironment::get()
{
    static FuzzEnvironment environment;
    return environment;
}

juce::File FuzzEnvironment::makeEmptyFolder(const juce::String& name) const
{
    // Not through JUCE: its directory iterator cannot take the names that are not UTF-8 the folder trees
    // may hold.
    auto child = getFolder().getChildFile(name);
    std::error_code error;
    std::filesystem::remove_all(child.getFullPathName().toStdString(), error);
    child.createDirectory();
    return child;
}

void FuzzEnvironment::checkProcessAndSave(TestProcessor& processor)
{
    constexpr int numSamples = 64;
    processor.prepareToPlay(48000.0, numSamples);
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
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzEnvironment::get();
    return 0;
}
