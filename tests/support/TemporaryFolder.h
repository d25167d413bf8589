#pragma once

#include <juce_core/juce_core.h>

// A fresh folder under the system's temporary directory, deleted with everything in it. Under
// tests/support/run-on-small-disk.sh it lies on that script's small file system instead, unless that file
// system is too large to fill.
class TemporaryFolder
{
public:
    TemporaryFolder();
    ~TemporaryFolder();

    // The root of the small file system that the program runs with, or no file.
    static juce::File smallDisk();
    // Why that file system is not one to fill, or nothing: it must be no larger than 1 MiB.
    static juce::String smallDiskRefusal();

    const juce::File& getFolder() const { return folder; }

private:
    juce::File folder;
};
