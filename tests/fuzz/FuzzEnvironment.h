#pragma once

#include "support/TemporaryFolder.h"
#include "support/TestProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstddef>
#include <cstdint>

// libFuzzer's entry points: each target defines the second; the first, shared, sets up the environment.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// What a fuzz target needs once per process: JUCE set up on the calling thread and a scratch folder. JUCE
// stays up until the process ends: its shutdown would run after its own statics are gone.
class FuzzEnvironment
{
public:
    static FuzzEnvironment& get();

    const juce::File& getFolder() const { return folder.getFolder(); }

    // A fresh, empty folder inside the scratch folder, for one input.
    juce::File makeEmptyFolder(const juce::String& name) const;

    // Processes a block and saves: the output must stay finite and the saved state must restore again.
    // Traps otherwise.
    static void checkProcessAndSave(TestProcessor& processor);

private:
    FuzzEnvironment();

    TemporaryFolder folder;
};
