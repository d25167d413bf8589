/*
 * Builds a picture button that toggles on each click, fills the component and is tied to one
 * parameter through the kit's button attachment. Pictures may be set after construction, because
 * each change is applied to the button again.
 */
#include "editor/ButtonsSolo.h"

ButtonsSolo::ButtonsSolo(PluginAudioProcessor& processorToUse, juce::String parameterId)
    : processor(&processorToUse)
{
    button = std::make_unique<juce::ImageButton>();
    applyImages();
    // Each click flips the toggle state, and the attachment reads that state when the click
    // reaches it.
    button->setClickingTogglesState(true);
    addAndMakeVisible(*button);
    attachment =
        std::make_unique<tarnwick::ButtonAttachment>(processor->valueTreeState, parameterId, *button);
}

ButtonsSolo::~ButtonsSolo() = default;

void ButtonsSolo::setImages(const void* normalData, int normalSize, const void* downData, int downSize)
{
    normalImage = juce::ImageCache::getFromMemory(normalData, normalSize);
    downImage = juce::ImageCache::getFromMemory(downData, downSize);
    applyImages();
}

void ButtonsSolo::resized()
{
    button->setBoundsRelative(0.0f, 0.0f, 1.0f, 1.0f);
}

void ButtonsSolo::applyImages()
{
    // The pictures rescale with the button and keep their proportions. The empty over picture
    // falls back to the normal one, and the down picture also shows while the button is toggled
    // on. A zero alpha threshold makes the whole bounds clickable.
    button->setImages(false, true, true, normalImage, 1.0f, juce::Colours::transparentBlack, juce::Image(),
                      1.0f, juce::Colours::transparentBlack, downImage, 1.0f, juce::Colours::transparentBlack,
                      0.0f);
}
