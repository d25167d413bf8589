/*
 * Wraps a ranged parameter under the same ID, version hint, name and attributes, and owns it.
 * Every call is forwarded to it, except where a NaN could get in: setValue drops NaN and clamps
 * the rest to 0..1, and getValueForText keeps the current value for text that reads as NaN.
 */
#include "processor/FiniteParameter.h"

#include <cmath>

namespace
{
// Copies the wrapped parameter's flags so the host sees the same label, category and automation
// behaviour.
juce::AudioProcessorParameterWithIDAttributes attributesOf(const juce::RangedAudioParameter& parameter)
{
    return juce::AudioProcessorParameterWithIDAttributes()
        .withLabel(parameter.label)
        .withCategory(parameter.category)
        .withMeta(parameter.isMetaParameter())
        .withAutomatable(parameter.isAutomatable())
        .withInverted(parameter.isOrientationInverted());
}
} // namespace

FiniteParameter::FiniteParameter(std::unique_ptr<juce::RangedAudioParameter> parameterToWrap)
    : juce::RangedAudioParameter(
          juce::ParameterID{parameterToWrap->getParameterID(), parameterToWrap->getVersionHint()},
          parameterToWrap->name, attributesOf(*parameterToWrap)),
      parameter(std::move(parameterToWrap))
{
}

FiniteParameter::~FiniteParameter() = default;

float FiniteParameter::getValue() const
{
    return parameter->getValue();
}

// Called by hosts on the audio thread too.
void FiniteParameter::setValue(float newValue)
{
    // jlimit would pass a NaN through, since every comparison with it is false. Infinity, by
    // contrast, ends at 1 and minus infinity at 0.
    if (std::isnan(newValue))
        return;
    // The float parameters limit the value themselves; the bool ones would keep it as given.
    parameter->setValue(juce::jlimit(0.0f, 1.0f, newValue));
}

float FiniteParameter::getDefaultValue() const
{
    return parameter->getDefaultValue();
}

int FiniteParameter::getNumSteps() const
{
    return parameter->getNumSteps();
}

bool FiniteParameter::isDiscrete() const
{
    return parameter->isDiscrete();
}

bool FiniteParameter::isBoolean() const
{
    return parameter->isBoolean();
}

juce::String FiniteParameter::getText(float normalisedValue, int maximumStringLength) const
{
    return parameter->getText(normalisedValue, maximumStringLength);
}

float FiniteParameter::getValueForText(const juce::String& text) const
{
    // The float parameters would read "nan" as NaN, the bool ones as off.
    if (std::isnan(text.getFloatValue()))
        return getValue();
    return parameter->getValueForText(text);
}

const juce::NormalisableRange<float>& FiniteParameter::getNormalisableRange() const
{
    return parameter->getNormalisableRange();
}
