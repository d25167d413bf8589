#pragma once

#include <juce_core/juce_core.h>

namespace tarnwick
{
// The text of a preset number: at least two digits and a full stop ("01."). n is shown unchanged when
// zeroBased, otherwise plus one.
juce::String formatPresetNumber(int n, bool zeroBased);
} // namespace tarnwick
