/*
 * Orders catalogue nodes by name with every space removed, so "Pad 2" ("Pad2") sorts before "Pad
 * 10" ("Pad10").
 */
#include "kit/PresetNameComparator.h"

namespace tarnwick
{
namespace
{
juce::String sortKey(const juce::ValueTree& node)
{
    return node.getProperty("name").toString().replace(" ", "");
}
} // namespace

int PresetNameComparator::compareElements(const juce::ValueTree& first, const juce::ValueTree& second) const
{
    return sortKey(first).compareNatural(sortKey(second));
}
} // namespace tarnwick
