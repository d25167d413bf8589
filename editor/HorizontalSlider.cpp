/*
 * Builds the mix slider as a horizontal slider with no text box, filling the component. It is
 * drawn by its own look-and-feel and tied to the mix parameter through the kit's slider
 * attachment.
 */
#include "editor/HorizontalSlider.h"

#include "processor/ParameterIds.h"

HorizontalSlider::HorizontalSlider(PluginAudioProcessor& processorToUse) : processor(processorToUse)
{
    slider = std::make_unique<juce::Slider>(juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
    slider->setLookAndFeel(&lookAndFeel);
    addAndMakeVisible(*slider);
    attachment =
        std::make_unique<tarnwick::SliderAttachment>(processor.valueTreeState, ParameterIds::mix, *slider);
}

HorizontalSlider::~HorizontalSlider() = default;

void HorizontalSlider::resized()
{
    slider->setBoundsRelative(0.0f, 0.0f, 1.0f, 1.0f);
}
