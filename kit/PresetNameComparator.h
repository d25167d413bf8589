#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace tarnwick
{
// The one order of catalogue nodes: their "name" without spaces, compared naturally and ignoring case.
class PresetNameComparator
{
public:
    int compareElements(const juce::ValueTree& first, const juce::ValueTree& second) const;
};
} // namespace tarnwick
