#include "support/ProcessorFixture.h"

void ProcessorFixture::set(const char* id, float value)
{
    auto* parameter = processor.valueTreeState.getParameter(id);
    parameter->setValueNotifyingHost(parameter->convertTo0to1(value));
}

float ProcessorFixture::raw(const char* id)
{
    return processor.valueTreeState.getRawParameterValue(id)->load();
}

juce::MemoryBlock ProcessorFixture::save()
{
    juce::MemoryBlock block;
    processor.getStateInformation(block);
    return block;
}

void ProcessorFixture::restore(const juce::MemoryBlock& block)
{
    processor.setStateInformation(block.getData(), static_cast<int>(block.getSize()));
}
