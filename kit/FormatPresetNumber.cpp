/*
 * Pads one-digit numbers with a zero: n 4, not zero-based, gives "05.", and n 12 gives "13.".
 */
#include "kit/FormatPresetNumber.h"

namespace tarnwick
{
juce::String formatPresetNumber(int n, bool zeroBased)
{
    const int value = zeroBased ? n : n + 1;
    juce::String text(value);
    if (value < 10)
        text = "0" + text;
    return text + ".";
}
} // namespace tarnwick
