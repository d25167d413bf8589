/*
 * Polls the master output meter every 16 ms, stores the value as a level and repaints. paint fills
 * the whole component with the colour found at that level along a left-to-right gradient, or with
 * grey while the power is off.
 */
#include "editor/TivexEyesMeter.h"

#include "processor/ParameterIds.h"

namespace
{
constexpr int pollIntervalMs = 16;
} // namespace

TivexEyesMeter::TivexEyesMeter(PluginAudioProcessor& processorToUse) : processor(&processorToUse), level(0.0)
{
    startTimer(pollIntervalMs);
}

TivexEyesMeter::~TivexEyesMeter() = default;

void TivexEyesMeter::paint(juce::Graphics& g)
{
    // The power is read at each paint, so a change shows on the next timer repaint.
    if (processor->valueTreeState.getRawParameterValue(ParameterIds::power)->load() == 0.0f)
    {
        g.fillAll(juce::Colours::dimgrey);
        return;
    }

    const auto height = (float)getHeight();
    const juce::ColourGradient gradient(juce::Colour::fromString("FFEA9F11"), 0.0f, height * 0.5f,
                                        juce::Colour::fromString("FFEA2711"), (float)getWidth(),
                                        height * 0.5f, false);
    g.fillAll(gradient.getColourAtPosition(level));
}

void TivexEyesMeter::timerCallback()
{
    const float value = processor->getMeterValue(MeterIds::outMaster)->load();
    // Values above 1 are capped at 1, so full scale and anything louder give the gradient's far
    // end; lower values pass unchanged.
    level = 1.0f < value ? 1.0 : (double)value;
    repaint();
}
