#include "processor/ParameterIds.h"
#include "support/TemporaryFolder.h"
#include "support/TestProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

namespace
{
juce::MemoryBlock stateWith(TestProcessor& processor, float mix, float freqTube)
{
    const auto set = [&](const char* parameterId, float value)
    {
        auto* parameter = processor.valueTreeState.getParameter(parameterId);
        parameter->setValueNotifyingHost(parameter->convertTo0to1(value));
    };
    set(ParameterIds::mix, mix);
    set(ParameterIds::freqTube, freqTube);
    juce::MemoryBlock state;
    processor.getStateInformation(state);
    return state;
}
} // namespace

// A host thread restores and saves states while the audio thread processes and the message thread runs
// the editor (its polls of parameters and meters, the menu bar's restore synchronisation) and the
// parameter state's timer; run under ThreadSanitizer by scripts/test-sanitizers.
TEST(StateThreadsTest, HostRestoresAndSavesWhileAudioAndMessageThreadsRun)
{
    TemporaryFolder folder;
    TestProcessor processor(folder.getFolder());
    const juce::MemoryBlock states[] = {stateWith(processor, 0.2f, 300.0f),
                                        stateWith(processor, 0.9f, 2500.0f)};

    constexpr int blockSize = 128;
    processor.prepareToPlay(48000.0, blockSize);
    std::unique_ptr<juce::AudioProcessorEditor> editor(processor.createEditor());

    std::atomic<bool> hostDone{false};
    std::atomic<bool> outputFinite{true};
    std::thread audio(
        [&]
        {
            juce::AudioBuffer<float> buffer(2, blockSize);
            juce::MidiBuffer midi;
            auto* power = processor.valueTreeState.getParameter(ParameterIds::power);
            for (int block = 0; !hostDone.load(); ++block)
            {
                for (int channel = 0; channel < 2; ++channel)
                    for (int i = 0; i < blockSize; ++i)
                        buffer.setSample(channel, i, 0.5f * std::sin(0.05f * static_cast<float>(i + block)));
                // Host automation arrives on the audio thread.
                if (block % 50 == 0)
                    power->setValueNotifyingHost(1.0f);
                processor.processBlock(buffer, midi);
                if (!std::isfinite(buffer.getSample(0, blockSize - 1)))
                    outputFinite.store(false);
            }
        });
    std::thread host(
        [&]
        {
            juce::MemoryBlock saved;
            for (int i = 0; i < 200; ++i)
            {
                const auto& state = states[i % 2];
                processor.setStateInformation(state.getData(), static_cast<int>(state.getSize()));
                processor.getStateInformation(saved);
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            hostDone.store(true);
            juce::MessageManager::getInstance()->stopDispatchLoop();
        });

    juce::MessageManager::getInstance()->runDispatchLoop();
    host.join();
    audio.join();
    editor.reset();

    EXPECT_TRUE(outputFinite.load());
    juce::MemoryBlock last;
    processor.getStateInformation(last);
    EXPECT_EQ(last, states[1]);
}
