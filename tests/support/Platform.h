#pragma once

#include <juce_core/juce_core.h>

// True when a Windows build runs under Wine on another system.
bool runsUnderWine();

// The size in bytes of the file system that holds the folder, or 0 where it cannot be told.
juce::int64 fileSystemSize(const juce::File& folder);
