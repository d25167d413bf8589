#pragma once

#include "support/TemporaryFolder.h"

#include <juce_gui_basics/juce_gui_basics.h>

// What a fuzz target needs once per process: JUCE set up on the calling thread and a scratch folder. JUCE
// stays up until the process ends: its shutdown would run after its own statics are gone.
class FuzzEnvironment
{
public:
    static FuzzEnvironment& get();

    const juce::File& getFolder() const { return folder.getFolder(); }

    // A fresh, empty folder inside the scratch folder, for one input.
    juce::File makeEmptyFolder(const juce::String& name) const;

private:
    FuzzEnvironment();

    TemporaryFolder folder;
};
