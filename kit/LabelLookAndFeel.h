#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tarnwick
{
// Look-and-feel of the preset label and the preset popup menu: the label typeface at height 30 on a
// black menu background.
class LabelLookAndFeel : public juce::LookAndFeel_V4
{
public:
    LabelLookAndFeel();

    juce::Font getLabelFont(juce::Label& label) override;
    juce::Font getPopupMenuFont() override;
};
} // namespace tarnwick
