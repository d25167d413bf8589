/*
 * Ties a button to a parameter. Parameter changes set the toggle state from the parameter's stored
 * value, and clicks send 1 or 0 to the parameter as a complete gesture.
 */
#include "kit/ButtonAttachment.h"

namespace tarnwick
{
ButtonAttachment::ButtonAttachment(juce::AudioProcessorValueTreeState& state, const juce::String& parameterId,
                                   juce::Button& buttonToUse)
    : button(buttonToUse), parameter(state.getParameter(parameterId))
{
    // With no parameter, neither the attachment nor the listener is set up, so clicks never reach
    // buttonClicked.
    if (parameter == nullptr)
        return;

    attachment = std::make_unique<juce::ParameterAttachment>(
        *parameter, [this](float) { showParameterValue(); }, state.undoManager);
    attachment->sendInitialUpdate();
    button.addListener(this);
}

ButtonAttachment::~ButtonAttachment()
{
    button.removeListener(this);
}

void ButtonAttachment::showParameterValue()
{
    // Setting the toggle state with a notification calls buttonClicked synchronously; this flag
    // stops that call from writing the value back.
    const juce::ScopedValueSetter<bool> ignoring(ignoreCallbacks, true);
    // Converts the value to the parameter's own range, where 0.5 or above counts as on.
    button.setToggleState(parameter->convertFrom0to1(parameter->getValue()) >= 0.5f,
                          juce::sendNotificationSync);
}

void ButtonAttachment::buttonClicked(juce::Button*)
{
    if (!ignoreCallbacks)
        attachment->setValueAsCompleteGesture(button.getToggleState() ? 1.0f : 0.0f);
}
} // namespace tarnwick
