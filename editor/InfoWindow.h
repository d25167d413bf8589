#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The "Info" window: the information picture at 0.4 of its size with the version drawn over it.
class InfoWindow : public juce::DocumentWindow
{
public:
    explicit InfoWindow(juce::String title);
    ~InfoWindow() override;

    void paintOverChildren(juce::Graphics& g) override;
    void closeButtonPressed() override;

    // Called when the close button is pressed; the owner may destroy the window from it.
    std::function<void()> onClose;
    // Top-left corner of the version text's box, in window coordinates.
    juce::Point<int> versionTextPosition;

private:
    juce::ImageComponent imageComponent;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(InfoWindow)
};
