/*
 * Builds the plug-in window at a fixed size, with the kit's menu bar on top and a panel below it.
 * The panel holds the background picture, mascot, meters, knobs, mix slider, solo buttons and two
 * frequency read-outs. The window size is half the background picture plus the menu bar's height,
 * and resized places every panel child by fractions of the panel. A timer polls the power and the
 * two frequency parameters every 16 ms to switch the power light, recolour the read-outs and
 * refresh their text.
 */
#include "editor/PluginAudioProcessorEditor.h"

#include "processor/ParameterIds.h"

#include <BinaryData.h>

namespace
{
constexpr int pollIntervalMs = 16;
const char* const readOutColour = "FFEA9F11";

// The size must be set first, because centring keeps the current size. In a 1000 by 400 panel, the
// mascot becomes 80 by 236, centred at 500, 154.
void placeByCentre(juce::Component& child, float width, float height, float centreX, float centreY)
{
    child.setBoundsRelative(0.0f, 0.0f, width, height);
    child.setCentreRelative(centreX, centreY);
}
} // namespace

PluginAudioProcessorEditor::PluginAudioProcessorEditor(PluginAudioProcessor& processorToUse)
    : juce::AudioProcessorEditor(processorToUse), eyesMeter(processorToUse),
      inTubeMeter(processorToUse, MeterIds::inTube), inSolidMeter(processorToUse, MeterIds::inSolid),
      outTubeMeter(processorToUse, MeterIds::outTube), outSolidMeter(processorToUse, MeterIds::outSolid),
      outMasterMeter(processorToUse, MeterIds::outMaster), knobs(processorToUse), mixSlider(processorToUse),
      tubeSolo(processorToUse, ParameterIds::tubeSolo), solidSolo(processorToUse, ParameterIds::solidSolo),
      freqTubeLabel({}, {}), freqSolidLabel({}, {}), audioProcessor(processorToUse)
{
    setResizable(false, false);

    panel = std::make_unique<juce::Component>();

    backgroundImage =
        juce::ImageCache::getFromMemory(BinaryData::background_jpg, BinaryData::background_jpgSize);
    background.setImage(backgroundImage);
    // Panel children stack in the order they are added, with later ones on top.
    panel->addAndMakeVisible(background);

    // The eyes meter is added before the mascot, so the mascot picture lies over it.
    panel->addAndMakeVisible(eyesMeter);

    mascotImage = juce::ImageCache::getFromMemory(BinaryData::mascot_png, BinaryData::mascot_pngSize);
    mascot.setImage(mascotImage);
    panel->addAndMakeVisible(mascot);

    powerLightImage =
        juce::ImageCache::getFromMemory(BinaryData::power_light_png, BinaryData::power_light_pngSize);
    powerLight.setImage(powerLightImage);
    panel->addAndMakeVisible(powerLight);

    panel->addAndMakeVisible(inTubeMeter);
    panel->addAndMakeVisible(outTubeMeter);
    panel->addAndMakeVisible(inSolidMeter);
    panel->addAndMakeVisible(outSolidMeter);
    panel->addAndMakeVisible(outMasterMeter);

    // The knob layer covers the whole panel, so the mix slider, solo buttons and read-outs are
    // added after it to lie above it and receive their clicks.
    panel->addAndMakeVisible(knobs);
    panel->addAndMakeVisible(mixSlider);

    tubeSolo.setImages(BinaryData::tube_solo_off_png, BinaryData::tube_solo_off_pngSize,
                       BinaryData::tube_solo_on_png, BinaryData::tube_solo_on_pngSize);
    panel->addAndMakeVisible(tubeSolo);
    solidSolo.setImages(BinaryData::solid_solo_off_png, BinaryData::solid_solo_off_pngSize,
                        BinaryData::solid_solo_on_png, BinaryData::solid_solo_on_pngSize);
    panel->addAndMakeVisible(solidSolo);

    // The read-outs get their text and colour now, so they are not blank before the first timer
    // tick.
    setUpReadOut(freqTubeLabel, ParameterIds::freqTube);
    setUpReadOut(freqSolidLabel, ParameterIds::freqSolid);

    addAndMakeVisible(*panel);

    // The menu must exist before the sizing below, which reads its height.
    menu = std::make_unique<tarnwick::MenuComponent>(*processorToUse.presetManager);
    addAndMakeVisible(*menu);

    // The background picture is shown at half size. A 2000 by 800 picture with a 24-pixel menu bar
    // gives a 1000 by 424 window and a 1000 by 400 panel.
    editorWidth = backgroundImage.getWidth() / 2;
    editorHeight = backgroundImage.getHeight() / 2 + getMenuBarHeight();
    // The panel is sized before the window, because setSize runs resized, which reuses the panel's
    // current size for its new bounds.
    panel->setSize(editorWidth, editorHeight - getMenuBarHeight());
    setSize(editorWidth, editorHeight);

    startTimer(pollIntervalMs);
}

PluginAudioProcessorEditor::~PluginAudioProcessorEditor() = default;

void PluginAudioProcessorEditor::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff000000));
}

void PluginAudioProcessorEditor::resized()
{
    // Moves the panel below the menu bar and keeps the size the constructor gave it.
    panel->setBounds(0, getMenuBarHeight(), panel->getWidth(), panel->getHeight());

    background.setBoundsRelative(0.0f, 0.0f, 1.0f, 1.0f);
    placeByCentre(mascot, 0.08f, 0.59f, 0.5f, 0.385f);
    placeByCentre(eyesMeter, 0.05f, 0.12f, 0.5f, 0.3f);
    placeByCentre(powerLight, 0.1f, 0.1f, 0.067f, 0.115f);
    inTubeMeter.setBoundsRelative(0.0878f, 0.243f, 0.09f, 0.09f);
    outTubeMeter.setBoundsRelative(0.3815f, 0.243f, 0.09f, 0.09f);
    inSolidMeter.setBoundsRelative(0.524f, 0.243f, 0.09f, 0.09f);
    outSolidMeter.setBoundsRelative(0.813f, 0.243f, 0.09f, 0.09f);
    outMasterMeter.setBoundsRelative(0.87405f, 0.256f, 0.09f, 0.09f);
    // The knob layer spans the panel, so its own resized places each knob by fractions of the
    // panel.
    knobs.setBoundsRelative(0.0f, 0.0f, 1.0f, 1.0f);
    mixSlider.setBoundsRelative(0.457f, 0.78f, 0.087f, 0.095f);
    tubeSolo.setBoundsRelative(0.261f, 0.8f, 0.04f, 0.15f);
    solidSolo.setBoundsRelative(0.696f, 0.8f, 0.04f, 0.15f);
    freqTubeLabel.setBoundsRelative(0.178f, 0.12f, 0.05f, 0.05f);
    freqSolidLabel.setBoundsRelative(0.609f, 0.12f, 0.055f, 0.05f);
}

void PluginAudioProcessorEditor::timerCallback()
{
    // Any nonzero raw power value counts as on.
    const bool powerOn =
        audioProcessor.valueTreeState.getRawParameterValue(ParameterIds::power)->load() != 0.0f;
    powerLight.setVisible(powerOn);
    // The read-outs dim to grey while the power is off.
    const auto colour = powerOn ? juce::Colour::fromString(readOutColour) : juce::Colours::dimgrey;
    freqTubeLabel.setColour(juce::Label::textColourId, colour);
    freqSolidLabel.setColour(juce::Label::textColourId, colour);

    // The text is refreshed on every tick without notification, so no label listeners are called.
    freqTubeLabel.setText(readOutText(ParameterIds::freqTube), juce::dontSendNotification);
    freqSolidLabel.setText(readOutText(ParameterIds::freqSolid), juce::dontSendNotification);
}

int PluginAudioProcessorEditor::getMenuBarHeight() const
{
    return menu->getHeight();
}

juce::String PluginAudioProcessorEditor::readOutText(const char* parameterId) const
{
    // Shows the parameter's raw value, not its normalised one, followed by Hz.
    return juce::String(audioProcessor.valueTreeState.getRawParameterValue(parameterId)->load()) + " Hz";
}

void PluginAudioProcessorEditor::setUpReadOut(juce::Label& label, const char* parameterId)
{
    label.setText(readOutText(parameterId), juce::dontSendNotification);
    label.setColour(juce::Label::textColourId, juce::Colour::fromString(readOutColour));
    label.setFont(juce::Font(13.0f, juce::Font::plain));
    label.setJustificationType(juce::Justification::horizontallyCentred);
    panel->addAndMakeVisible(label);
}
