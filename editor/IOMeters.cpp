/*
 * Turns one processor meter value into a lamp picture, polled every 16 ms by a timer started in
 * the constructor. Each tick reads the power parameter and the meter value, converts the value to
 * decibels and passes it to updateLamp. updateLamp picks one of three pictures decoded at
 * construction, or hides the lamp.
 */
#include "editor/IOMeters.h"

#include "processor/ParameterIds.h"

#include <BinaryData.h>

#include <cmath>

namespace
{
constexpr float silenceDecibels = -100.0f;
constexpr float lowLampDecibels = -50.0f;
constexpr float midLampDecibels = -10.0f;
constexpr float highLampDecibels = -3.0f;
constexpr int pollIntervalMs = 16;

std::unique_ptr<juce::Image> decode(const void* data, int size)
{
    return std::make_unique<juce::Image>(juce::ImageCache::getFromMemory(data, size));
}
} // namespace

IOMeters::IOMeters(PluginAudioProcessor& processorToUse, juce::String meterIdToShow)
    : processor(&processorToUse), meterId(std::move(meterIdToShow))
{
    lowImage = decode(BinaryData::meter_low_png, BinaryData::meter_low_pngSize);
    midImage = decode(BinaryData::meter_mid_png, BinaryData::meter_mid_pngSize);
    highImage = decode(BinaryData::meter_high_png, BinaryData::meter_high_pngSize);

    lamp = std::make_unique<juce::ImageComponent>();
    addAndMakeVisible(*lamp);
    // The lamp stays hidden until a tick gives a level loud enough for a lamp.
    lamp->setVisible(false);

    startTimer(pollIntervalMs);
}

IOMeters::~IOMeters() = default;

void IOMeters::resized()
{
    lamp->setBoundsRelative(0.0f, 0.0f, 1.0f, 1.0f);
}

void IOMeters::timerCallback()
{
    float level = silenceDecibels;
    // With the power off, the level stays at silence, so the lamp goes dark.
    if (processor->valueTreeState.getRawParameterValue(ParameterIds::power)->load() != 0.0f)
    {
        const float value = processor->getMeterValue(meterId)->load();
        // Zero or negative values stay at silence, which avoids the logarithm of zero; other
        // values are clamped to -100 dB. For example, 0.5 gives about -6 dB and 0.00001 gives
        // -100.
        if (value > 0.0f)
            level = juce::jmax(silenceDecibels, 20.0f * log10f(value));
    }
    updateLamp(level);
}

void IOMeters::updateLamp(float levelInDecibels)
{
    const juce::Image* picture = nullptr;
    // The ranges are half-open: [-50, -10) shows low, [-10, -3) shows mid, and -3 and up shows
    // high. Anything below -50 shows no lamp, so -6 dB shows the mid picture.
    if (levelInDecibels >= lowLampDecibels && levelInDecibels < midLampDecibels)
        picture = lowImage.get();
    else if (levelInDecibels >= midLampDecibels && levelInDecibels < highLampDecibels)
        picture = midImage.get();
    else if (levelInDecibels >= highLampDecibels)
        picture = highImage.get();

    if (picture == nullptr)
    {
        lamp->setVisible(false);
        return;
    }
    lamp->setVisible(true);
    lamp->setImage(*picture);
}
