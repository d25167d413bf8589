#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// One of the framework's parameters, taking finite values only: a NaN from the host, as a normalised value
// or as a text that reads as NaN, leaves the value as it is; infinity ends at a limit of the range.
// Everything else is the wrapped parameter's own behaviour. (The framework's overrides are private, so a
// subclass could not call them; the wrapper calls them through the public base.)
class FiniteParameter : public juce::RangedAudioParameter
{
public:
    explicit FiniteParameter(std::unique_ptr<juce::RangedAudioParameter> parameterToWrap);
    ~FiniteParameter() override;

    const juce::RangedAudioParameter& getWrappedParameter() const { return *parameter; }

    float getValue() const override;
    void setValue(float newValue) override;
    float getDefaultValue() const override;
    int getNumSteps() const override;
    bool isDiscrete() const override;
    bool isBoolean() const override;
    juce::String getText(float normalisedValue, int maximumStringLength) const override;
    float getValueForText(const juce::String& text) const override;
    const juce::NormalisableRange<float>& getNormalisableRange() const override;

private:
    std::unique_ptr<juce::RangedAudioParameter> parameter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(FiniteParameter)
};
