#pragma once

#include <juce_core/juce_core.h>

// A fresh folder under the system's temporary directory, deleted with everything in it. Under
// tests/support/run-on-small-disk.sh it lies on that script's small file system instead.
class TemporaryFolder
{
public:
    TemporaryFolder();
    ~TemporaryFolder();

    // The root of the small file system that the program runs with, or no file.
    static juce::File smallDisk();

    const juce::File& getFolder() const { return folder; }

private:
    juce::File folder;
};
