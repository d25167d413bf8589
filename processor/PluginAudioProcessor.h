#pragma once

#include "kit/Menu.h"
#include "kit/MenuAudioProcessor.h"
#include "processor/PeakEqualisers.h"
#include "processor/SaturationStages.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

// The Brantivex plug-in instance: a tube and a solid saturation path, blended by MIX, followed by a
// make-up gain and the master gain.
class PluginAudioProcessor : public tarnwick::MenuAudioProcessor, public tarnwick::Menu::Listener
{
public:
    PluginAudioProcessor();
    ~PluginAudioProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay(double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    using juce::AudioProcessor::processBlock;
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram(int index) override;
    const juce::String getProgramName(int index) override;
    void changeProgramName(int index, const juce::String& newName) override;
    void getStateInformation(juce::MemoryBlock& destData) override;
    void setStateInformation(const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported(const juce::AudioProcessor::BusesLayout& layouts) const override;

    juce::AudioProcessorValueTreeState& getValueTreeState() override;
    juce::File getCommonFolder() override;
    juce::File getUserPresetFolder() override;

    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    // The atomic peak behind a meter ID, or null for an unknown ID.
    std::atomic<float>* getMeterValue(juce::String meterId);

    juce::AudioProcessorValueTreeState valueTreeState;

protected:
    // For a subclass that overrides the folder operations: construction stops before the preset
    // manager exists, and the subclass's constructor body calls finishConstruction().
    struct DeferredSetUp
    {
    };
    explicit PluginAudioProcessor(DeferredSetUp);

    // The bus declaration; a subclass constructs the virtual framework base with it.
    static juce::AudioProcessor::BusesProperties busesProperties();

    // Creates and sets up the preset manager, then the meter values.
    void finishConstruction();

private:
    struct Switches
    {
        std::atomic<float>* tubeSolo;
        std::atomic<float>* solidSolo;
        std::atomic<float>* power;
    };
    struct Levels
    {
        std::atomic<float>* outputTube;
        std::atomic<float>* outputSolid;
        std::atomic<float>* mix;
        std::atomic<float>* master;
    };

    void mixPaths(juce::AudioBuffer<float>& buffer, int numSamples);
    void keepValuesOfMissingParameters(juce::ValueTree& tree);

    juce::AudioBuffer<float> tubeBuffer;
    juce::AudioBuffer<float> solidBuffer;
    PeakEqualisers equalisers;
    SaturationStages saturation;
    std::unique_ptr<std::atomic<float>> meterInTube;
    std::unique_ptr<std::atomic<float>> meterInSolid;
    std::unique_ptr<std::atomic<float>> meterOutTube;
    std::unique_ptr<std::atomic<float>> meterOutSolid;
    std::unique_ptr<std::atomic<float>> meterOutMaster;
    Switches switches;
    Levels levels;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PluginAudioProcessor)
};
