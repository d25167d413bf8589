/*
 * Binds a slider to a ranged parameter of a value-tree state. Slider moves reach the parameter
 * through a ParameterAttachment, as gestures while dragging. Parameter changes come back through
 * showParameterValue, which reads the value the parameter now holds. The ignoreCallbacks flag is
 * raised while showParameterValue moves the slider, so that move is not sent back as a new change.
 * Text conversion, the double-click value and the range all come from the parameter.
 */
#include "kit/SliderAttachment.h"

namespace tarnwick
{
namespace
{
// The slider's range in double precision, converting through the parameter's own single-precision range
// (the framework's slider attachment does the same).
juce::NormalisableRange<double> sliderRangeOf(juce::NormalisableRange<float> range)
{
    // Each lambda owns a copy of the float range and takes the bounds the double range passes in,
    // so mapping and snapping follow the parameter's own float arithmetic.
    auto convertFrom0To1 = [range](double start, double end, double normalised) mutable
    {
        range.start = (float)start;
        range.end = (float)end;
        return (double)range.convertFrom0to1((float)normalised);
    };
    auto convertTo0To1 = [range](double start, double end, double mapped) mutable
    {
        range.start = (float)start;
        range.end = (float)end;
        return (double)range.convertTo0to1((float)mapped);
    };
    auto snapToLegalValue = [range](double start, double end, double mapped) mutable
    {
        range.start = (float)start;
        range.end = (float)end;
        return (double)range.snapToLegalValue((float)mapped);
    };

    juce::NormalisableRange<double> sliderRange{(double)range.start, (double)range.end,
                                                std::move(convertFrom0To1), std::move(convertTo0To1),
                                                std::move(snapToLegalValue)};
    sliderRange.interval = range.interval;
    sliderRange.skew = range.skew;
    sliderRange.symmetricSkew = range.symmetricSkew;
    return sliderRange;
}
} // namespace

SliderAttachment::SliderAttachment(juce::AudioProcessorValueTreeState& state, const juce::String& parameterId,
                                   juce::Slider& sliderToUse)
    : slider(sliderToUse), parameter(state.getParameter(parameterId))
{
    // With no such parameter, the attachment stays null and the slider gets no listener, so no
    // callback below ever dereferences it.
    if (parameter == nullptr)
        return;

    auto& ranged = *parameter;
    attachment = std::make_unique<juce::ParameterAttachment>(
        ranged, [this](float) { showParameterValue(); }, state.undoManager);
    // Text is read as a normalised value and then mapped to slider units. For example, a 0 to 10
    // range reading text as 0.5 gives the slider 5.
    slider.valueFromTextFunction = [&ranged](const juce::String& text)
    { return (double)ranged.convertFrom0to1(ranged.getValueForText(text)); };
    slider.textFromValueFunction = [&ranged](double value)
    { return ranged.getText(ranged.convertTo0to1((float)value), 0); };
    slider.setDoubleClickReturnValue(true, ranged.convertFrom0to1(ranged.getDefaultValue()));
    slider.setNormalisableRange(sliderRangeOf(ranged.getNormalisableRange()));

    // Shows the starting value before the listener is added, so it is never sent to the parameter
    // as a change.
    attachment->sendInitialUpdate();
    slider.valueChanged();
    slider.addListener(this);
}

SliderAttachment::~SliderAttachment()
{
    slider.removeListener(this);
}

void SliderAttachment::showParameterValue()
{
    const juce::ScopedValueSetter<bool> ignoring(ignoreCallbacks, true);
    // A synchronous notification runs the listeners while the flag is still set. An asynchronous
    // one would arrive after the flag is cleared and echo the value back.
    slider.setValue(parameter->convertFrom0to1(parameter->getValue()), juce::sendNotificationSync);
}

void SliderAttachment::sliderValueChanged(juce::Slider*)
{
    // Skips the change that showParameterValue itself caused.
    if (!ignoreCallbacks)
        attachment->setValueAsPartOfGesture((float)slider.getValue());
}

void SliderAttachment::sliderDragStarted(juce::Slider*)
{
    // A drag's changes form one gesture for the host, from here until sliderDragEnded.
    attachment->beginGesture();
}

void SliderAttachment::sliderDragEnded(juce::Slider*)
{
    attachment->endGesture();
}
} // namespace tarnwick
