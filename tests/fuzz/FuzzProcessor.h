#pragma once

#include "support/TestProcessor.h"

#include <vector>

// A processor that a fuzz target builds once, on empty bank folders, and sets back between inputs to how
// construction left it, so that every input runs as on a new processor and a finding replays from its
// input alone.
class FuzzProcessor : public TestProcessor
{
public:
    explicit FuzzProcessor(const juce::File& root);

    // Parameters and the rest of the state, A/B slots, current and pending preset and the state-restored
    // flag back to how construction left them. Traps when a parameter or the catalogue still differs.
    void startOver();

    // For an input that is a folder tree, once it is built: what construction does on it, from the
    // parameters as construction found them to a new preset manager, which loads and rescans the catalogue
    // and selects the initial preset.
    void startOnFolders();

private:
    // Lets go of the names the input added to JUCE's string pool. They would outlive the input, and
    // libFuzzer runs an input again to look for leaks whenever more was allocated than freed.
    static void releasePooledNames();

    juce::ValueTree initialState;
    std::vector<float> initialValues;
    juce::MemoryBlock initialSlotA;
    juce::MemoryBlock initialSlotB;
    juce::ValueTree initialCatalogue;
    juce::ValueTree initialPreset;
    juce::String serviceUrl;
};
