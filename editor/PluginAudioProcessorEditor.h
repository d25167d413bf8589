/*
 * Declares the editor, which owns every panel child as a member and polls the processor on a
 * timer.
 */
#pragma once

#include "editor/ButtonsSolo.h"
#include "editor/HorizontalSlider.h"
#include "editor/IOMeters.h"
#include "editor/Knobs.h"
#include "editor/TivexEyesMeter.h"
#include "kit/MenuComponent.h"
#include "processor/PluginAudioProcessor.h"

#include <memory>

// The plug-in's window: the menu bar across the top and the panel below it.
class PluginAudioProcessorEditor : public juce::AudioProcessorEditor, public juce::Timer
{
public:
    explicit PluginAudioProcessorEditor(PluginAudioProcessor& processor);
    ~PluginAudioProcessorEditor() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;

private:
    int getMenuBarHeight() const;
    juce::String readOutText(const char* parameterId) const;
    void setUpReadOut(juce::Label& label, const char* parameterId);

    // The window size, fixed in the constructor from the background picture and the menu bar's
    // height.
    int editorWidth = 0;
    int editorHeight = 0;
    // The kit's menu bar across the top; the editor's height includes its height.
    std::unique_ptr<tarnwick::MenuComponent> menu;
    // Holds every picture and control; it sits below the menu bar and keeps the size the
    // constructor gives it.
    std::unique_ptr<juce::Component> panel;
    juce::Image backgroundImage;
    juce::ImageComponent background;
    juce::Image mascotImage;
    juce::ImageComponent mascot;
    TivexEyesMeter eyesMeter;
    juce::Image powerLightImage;
    juce::ImageComponent powerLight;
    // Members are constructed in this declared order, not in the order of the constructor's
    // initializer list.
    IOMeters inTubeMeter;
    IOMeters inSolidMeter;
    IOMeters outTubeMeter;
    IOMeters outSolidMeter;
    IOMeters outMasterMeter;
    Knobs knobs;
    HorizontalSlider mixSlider;
    ButtonsSolo tubeSolo;
    ButtonsSolo solidSolo;
    juce::Label freqTubeLabel;
    juce::Label freqSolidLabel;
    // Declared last, so it is bound last. The constructor body and the timer use it only after
    // every member exists.
    PluginAudioProcessor& audioProcessor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PluginAudioProcessorEditor)
};
