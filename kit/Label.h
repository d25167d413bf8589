#pragma once

#include "kit/LabelLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace tarnwick
{
// The preset-name label of the menu bar: the preset number in red seven-segment digits, followed by the
// name in a field that a double-click makes editable. Drawn at half scale.
class Label : public juce::Component, public juce::Label::Listener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        // The user committed a changed name.
        virtual void labelEdited(int index, juce::String text) = 0;
    };

    Label();
    ~Label() override;

    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics& g) override;
    void resized() override;

    void labelTextChanged(juce::Label* changed) override;
    void editorShown(juce::Label* changed, juce::TextEditor& editor) override;

    void addListener(Listener* listener);

private:
    juce::ListenerList<Listener> listeners;

public:
    int index = 0;
    juce::String text;
    juce::Label nameLabel;

private:
    LabelLookAndFeel labelLookAndFeel;

public:
    bool zeroBasedIndex = false;
};
} // namespace tarnwick
