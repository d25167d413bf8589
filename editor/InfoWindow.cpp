/*
 * Builds a window that shows the information picture scaled down, with the version text painted
 * over it at a position the owner sets. Closing calls the owner's onClose callback instead of
 * destroying the window itself.
 */
#include "editor/InfoWindow.h"

#include <BinaryData.h>

namespace
{
constexpr float pictureScale = 0.4f;
constexpr float versionFontScale = 0.025f;
constexpr int versionBoxSize = 50;
const char* const versionText = "1.2.1";
} // namespace

InfoWindow::InfoWindow(juce::String title)
    : juce::DocumentWindow(title, juce::Colour(0xff000000),
                           juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton, true),
      onClose([] {}), versionTextPosition(0, 0)
{
    setUsingNativeTitleBar(true);

    const auto picture = juce::ImageCache::getFromMemory(BinaryData::info_png, BinaryData::info_pngSize);
    imageComponent.setImage(picture);
    // Scales the content to 0.4 of the picture, so a 1000 by 750 picture gives 400 by 300. The
    // true flag then resizes the window to fit the content.
    imageComponent.setSize((int)((float)picture.getWidth() * pictureScale),
                           (int)((float)picture.getHeight() * pictureScale));
    setContentNonOwned(&imageComponent, true);
}

InfoWindow::~InfoWindow()
{
    // The image component is a member, so it is destroyed before the window's base classes; it is
    // detached here while it still exists.
    clearContentComponent();
}

void InfoWindow::paintOverChildren(juce::Graphics& g)
{
    g.setColour(juce::Colours::lightgrey);
    // The text height follows the window height: a 300-pixel-high window gives 7.5, rounded to 8.
    const juce::Font font((float)juce::roundToInt((float)getHeight() * versionFontScale), juce::Font::plain);
    g.setFont(font);
    // The box widens where the system's face is too wide for the whole version in 50 pixels.
    const auto width = juce::jmax(versionBoxSize, (int)std::ceil(font.getStringWidthFloat(versionText)) + 1);
    g.drawText(versionText, versionTextPosition.x, versionTextPosition.y, width, versionBoxSize,
               juce::Justification::centredLeft, true);
}

void InfoWindow::closeButtonPressed()
{
    // onClose starts as an empty lambda, so this call never runs on an empty function.
    onClose();
}
