#pragma once

#include "support/TemporaryFolder.h"
#include "support/TestProcessor.h"

#include <gtest/gtest.h>

// A test processor in a folder of its own, with helpers to set parameters and move its state.
class ProcessorFixture : public ::testing::Test
{
protected:
    TemporaryFolder folder;
    TestProcessor processor{folder.getFolder()};
    juce::MidiBuffer midi;

    // Sets a parameter to a value in its own range, as a host would.
    void set(const char* id, float value);
    float raw(const char* id);
    juce::MemoryBlock save();
    void restore(const juce::MemoryBlock& block);
};
