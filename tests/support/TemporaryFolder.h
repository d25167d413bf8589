#pragma once

#include <juce_core/juce_core.h>

// A fresh folder under the system's temporary directory, deleted with everything in it.
class TemporaryFolder
{
public:
    TemporaryFolder();
    ~TemporaryFolder();

    const juce::File& getFolder() const { return folder; }

private:
    juce::File folder;
};
