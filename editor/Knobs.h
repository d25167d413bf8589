/*
 * Declares the knob layer, which owns its three knob look-and-feels, the twelve sliders and their
 * attachments.
 */
#pragma once

#include "editor/BigKnobLookAndFeel.h"
#include "editor/MediumKnobLookAndFeel.h"
#include "editor/SmallKnobLookAndFeel.h"
#include "kit/SliderAttachment.h"
#include "processor/PluginAudioProcessor.h"

#include <array>
#include <memory>

// The panel's layer of twelve picture knobs, each attached to one parameter.
class Knobs : public juce::Component
{
public:
    static constexpr int numKnobs = 12;

    explicit Knobs(PluginAudioProcessor& processor);
    ~Knobs() override;

    void resized() override;

private:
    PluginAudioProcessor& processor;
    // The look-and-feels are declared before the sliders that point to them, and the sliders
    // before their attachments. Destruction therefore removes the attachments first, then the
    // sliders, then the look-and-feels.
    BigKnobLookAndFeel bigKnobLookAndFeel;
    MediumKnobLookAndFeel mediumKnobLookAndFeel;
    SmallKnobLookAndFeel smallKnobLookAndFeel;
    std::array<std::unique_ptr<juce::Slider>, numKnobs> sliders;
    std::array<std::unique_ptr<tarnwick::SliderAttachment>, numKnobs> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Knobs)
};
