// Writes seed corpora for the fuzz targets from states the plug-in saves: fuzz-seeds <corpus folder>.
#include "fuzz/FuzzEnvironment.h"
#include "support/TestProcessor.h"

namespace
{
void writeSeed(const juce::File& folder, const juce::String& name, TestProcessor& processor)
{
    juce::MemoryBlock state;
    processor.getStateInformation(state);
    folder.createDirectory();
    folder.getChildFile(name).replaceWithData(state.getData(), state.getSize());
}

void set(TestProcessor& processor, const char* parameterId, float value)
{
    auto* parameter = processor.valueTreeState.getParameter(parameterId);
    parameter->setValueNotifyingHost(parameter->convertTo0to1(value));
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const auto& environment = FuzzEnvironment::get();
    const juce::File corpus(juce::File::getCurrentWorkingDirectory().getChildFile(argv[1]));
    const auto states = corpus.getChildFile("state");

    TestProcessor processor(environment.makeEmptyFolder("seeds"));
    writeSeed(states, "default.state", processor);

    set(processor, "MIX", 0.8f);
    set(processor, "TUBE_SOLO", 1.0f);
    set(processor, "FREQ_TUBE", 220.0f);
    set(processor, "GAIN_SOLID", -6.5f);
    processor.valueTreeState.state.setProperty(
        "path", juce::String(juce::CharPointer_UTF8("/home/ana/Presets/User/Cr\xc3\xa8me Lead.preset")),
        nullptr);
    writeSeed(states, "edited-with-path.state", processor);

    set(processor, "POWER", 0.0f);
    processor.valueTreeState.state.removeChild(3, nullptr);
    writeSeed(states, "power-off-one-missing.state", processor);
    return 0;
}
