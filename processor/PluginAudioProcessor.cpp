/*
 * Runs the plug-in's signal chain and its saved state. Each block copies the input into a tube
 * buffer and a solid buffer. Each copy is saturated, filtered by its peak equaliser and scaled by
 * its output level; the two are then blended by MIX into the host buffer, and the fixed make-up
 * gain and MASTER are applied, with five peak meters published along the way. Parameters are read
 * through raw atomic pointers fetched once at construction. Saving copies the tree under a lock;
 * restoring checks the bytes, strips NaN values and fills in missing parameters before replacing
 * the live state.
 */
#include "processor/PluginAudioProcessor.h"

#include "editor/PluginAudioProcessorEditor.h"
#include "kit/PresetManager.h"
#include "processor/FiniteParameter.h"
#include "processor/ParameterIds.h"
#include "processor/StateBytesValidator.h"

#include <cmath>

namespace
{
// A linear factor, applied to every channel after the paths are combined and before MASTER.
constexpr float makeUpGain = 1.2735f;

// Any raw value other than exactly zero counts as on.
bool isOn(const std::atomic<float>* value)
{
    return value->load(std::memory_order_relaxed) != 0.0f;
}

float peak(const juce::AudioBuffer<float>& buffer, int numSamples)
{
    // The largest absolute sample over all channels within the first numSamples samples.
    return buffer.getMagnitude(0, numSamples);
}

void store(std::atomic<float>& meter, float value)
{
    meter.store(value, std::memory_order_relaxed);
}

// A "value" that reads as NaN passes the parameters' range limits and turns the output into NaN, and
// JUCE's text form of a NaN double (read for "id" and "path") converts it to int; such properties of the
// root and its children are dropped, so a parameter returns to its default as for a missing value.
void dropValuesThatAreNotNumbers(juce::ValueTree& tree)
{
    static const juce::Identifier valueProperty("value");
    const auto drop = [](juce::ValueTree node)
    {
        // Walks the indices downwards, so removing a property never shifts one that is still to be
        // checked.
        for (int i = node.getNumProperties(); --i >= 0;)
        {
            const auto name = node.getPropertyName(i);
            const auto& value = node[name];
            if ((name == valueProperty || value.isDouble()) && std::isnan(static_cast<double>(value)))
                node.removeProperty(name, nullptr);
        }
    };
    drop(tree);
    // Only the root and its direct children are checked; deeper nodes keep their properties.
    for (auto child : tree)
        drop(child);
}
} // namespace

// The delegated constructor builds the members; finishConstruction then adds the preset manager
// and the meters.
PluginAudioProcessor::PluginAudioProcessor() : PluginAudioProcessor(DeferredSetUp{})
{
    finishConstruction();
}

// valueTreeState is declared before every member initialised after it, so it exists when the
// equalisers, saturation stages, switches and levels fetch their raw pointers. The equalisers keep
// a sample rate of 0 until prepareToPlay sets it.
PluginAudioProcessor::PluginAudioProcessor(DeferredSetUp)
    : juce::AudioProcessor(busesProperties()), tarnwick::MenuAudioProcessor("tivex", "TIVEX AC GTR",
                                                                            valueTreeState),
      valueTreeState(*this, nullptr, juce::Identifier("Parameters"), createParameterLayout()),
      equalisers(&valueTreeState, 0.0, new PeakEqualisers::Coefficients(),
                 new PeakEqualisers::Coefficients()),
      saturation(&valueTreeState), switches{valueTreeState.getRawParameterValue(ParameterIds::tubeSolo),
                                            valueTreeState.getRawParameterValue(ParameterIds::solidSolo),
                                            valueTreeState.getRawParameterValue(ParameterIds::power)},
      levels{valueTreeState.getRawParameterValue(ParameterIds::outputTube),
             valueTreeState.getRawParameterValue(ParameterIds::outputSolid),
             valueTreeState.getRawParameterValue(ParameterIds::mix),
             valueTreeState.getRawParameterValue(ParameterIds::master)}
{
}

PluginAudioProcessor::~PluginAudioProcessor() = default;

juce::AudioProcessor::BusesProperties PluginAudioProcessor::busesProperties()
{
    return BusesProperties()
        .withInput("Input", juce::AudioChannelSet::stereo(), true)
        .withOutput("Output", juce::AudioChannelSet::stereo(), true);
}

void PluginAudioProcessor::finishConstruction()
{
    // The preset manager gets the power parameter ID before it selects the initial preset.
    createPresetManager();
    presetManager->copyStateToSlots();
    presetManager->powerParameterId = ParameterIds::power;
    presetManager->selectInitialPreset();

    // The meters exist only from here on, and prepareToPlay and processBlock dereference them, so
    // this must run before either.
    meterInTube = std::make_unique<std::atomic<float>>(0.0f);
    meterInSolid = std::make_unique<std::atomic<float>>(0.0f);
    meterOutTube = std::make_unique<std::atomic<float>>(0.0f);
    meterOutSolid = std::make_unique<std::atomic<float>>(0.0f);
    meterOutMaster = std::make_unique<std::atomic<float>>(0.0f);
}

const juce::String PluginAudioProcessor::getName() const
{
    return "Brantivex";
}

void PluginAudioProcessor::prepareToPlay(double sampleRate, int maximumExpectedSamplesPerBlock)
{
    const auto numChannels = getTotalNumOutputChannels();
    // The filters are prepared for the output channel count, which isBusesLayoutSupported keeps
    // equal to the input count.
    const juce::dsp::ProcessSpec spec{sampleRate, static_cast<juce::uint32>(maximumExpectedSamplesPerBlock),
                                      static_cast<juce::uint32>(numChannels)};
    equalisers.sampleRate = sampleRate;
    equalisers.tubeFilter.prepare(spec);
    equalisers.solidFilter.prepare(spec);

    // Sizing the path buffers to the largest block lets makeCopyOf in processBlock reuse their
    // memory instead of allocating, as long as blocks stay within that size.
    tubeBuffer.setSize(numChannels, maximumExpectedSamplesPerBlock);
    solidBuffer.setSize(numChannels, maximumExpectedSamplesPerBlock);

    for (auto* meter : {meterInTube.get(), meterInSolid.get(), meterOutTube.get(), meterOutSolid.get(),
                        meterOutMaster.get()})
        store(*meter, 0.0f);
}

void PluginAudioProcessor::releaseResources() {}

void PluginAudioProcessor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;
    const auto numSamples = buffer.getNumSamples();

    // Output channels beyond the inputs may hold stale data, so they are cleared before any early
    // return.
    for (auto channel = getTotalNumInputChannels(); channel < getTotalNumOutputChannels(); ++channel)
        buffer.clear(channel, 0, numSamples);

    const auto tubeSolo = isOn(switches.tubeSolo);
    const auto solidSolo = isOn(switches.solidSolo);
    // With POWER off the block returns here, so the input passes through unchanged and the meters
    // keep their last values.
    if (!isOn(switches.power))
        return;

    // With neither solo set, both paths run. With only TUBE_SOLO set, only the tube path runs;
    // with only SOLID_SOLO set, only the solid path runs. With both set, both run.
    const auto runTube = tubeSolo || !solidSolo;
    const auto runSolid = solidSolo || !tubeSolo;

    if (runTube)
    {
        tubeBuffer.makeCopyOf(buffer, true);
        saturation.processTube(tubeBuffer);
    }
    if (runSolid)
    {
        solidBuffer.makeCopyOf(buffer, true);
        saturation.processSolid(solidBuffer);
    }
    // The input meters read each path after saturation and before its equaliser; a path that did
    // not run reads 0.
    store(*meterInTube, runTube ? peak(tubeBuffer, numSamples) : 0.0f);
    store(*meterInSolid, runSolid ? peak(solidBuffer, numSamples) : 0.0f);

    if (runTube)
    {
        equalisers.processTube(tubeBuffer);
        // OUTPUT is a linear factor from 0 to 1, applied after the equaliser.
        tubeBuffer.applyGain(levels.outputTube->load(std::memory_order_relaxed));
    }
    if (runSolid)
    {
        equalisers.processSolid(solidBuffer);
        solidBuffer.applyGain(levels.outputSolid->load(std::memory_order_relaxed));
    }
    store(*meterOutTube, runTube ? peak(tubeBuffer, numSamples) : 0.0f);
    store(*meterOutSolid, runSolid ? peak(solidBuffer, numSamples) : 0.0f);

    // When one path ran alone, its buffer is copied straight through and MIX is ignored.
    if (runTube && runSolid)
        mixPaths(buffer, numSamples);
    else
        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            buffer.copyFrom(channel, 0, runTube ? tubeBuffer : solidBuffer, channel, 0, numSamples);

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        buffer.applyGain(channel, 0, numSamples, makeUpGain);

    // MASTER is linear and applied last, so the master meter includes it.
    buffer.applyGain(levels.master->load(std::memory_order_relaxed));
    store(*meterOutMaster, peak(buffer, numSamples));
}

void PluginAudioProcessor::mixPaths(juce::AudioBuffer<float>& buffer, int numSamples)
{
    // MIX 0 gives only the tube path and MIX 1 only the solid path; with MIX 0.25, tube 0.4 and
    // solid 0.8 the output is 0.25·0.8 + 0.75·0.4 = 0.5.
    const auto mix = levels.mix->load(std::memory_order_relaxed);
    const auto tubeShare = 1.0f - mix;
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        auto* out = buffer.getWritePointer(channel);
        const auto* tube = tubeBuffer.getReadPointer(channel);
        const auto* solid = solidBuffer.getReadPointer(channel);
        for (int i = 0; i < numSamples; ++i)
            out[i] = (mix * solid[i]) + (tube[i] * tubeShare);
    }
}

double PluginAudioProcessor::getTailLengthSeconds() const
{
    return 0.0;
}

bool PluginAudioProcessor::acceptsMidi() const
{
    return false;
}

bool PluginAudioProcessor::producesMidi() const
{
    return false;
}

bool PluginAudioProcessor::isMidiEffect() const
{
    return false;
}

bool PluginAudioProcessor::hasEditor() const
{
    return true;
}

int PluginAudioProcessor::getNumPrograms()
{
    return 1;
}

int PluginAudioProcessor::getCurrentProgram()
{
    return 0;
}

void PluginAudioProcessor::setCurrentProgram(int) {}

const juce::String PluginAudioProcessor::getProgramName(int)
{
    return {};
}

void PluginAudioProcessor::changeProgramName(int, const juce::String&) {}

void PluginAudioProcessor::getStateInformation(juce::MemoryBlock& destData)
{
    // copyState flushes the parameters' latest values into the tree first, under the parameter state's
    // own lock.
    juce::ValueTree tree;
    {
        // The same lock guards replaceState in setStateInformation, so a save never copies the
        // state while a restore is replacing it.
        const juce::ScopedLock lock(stateLock);
        tree = valueTreeState.copyState();
    }
    // With append set to false, the stream writes destData from its start instead of adding to it.
    juce::MemoryOutputStream stream(destData, false);
    tree.writeToStream(stream);
}

void PluginAudioProcessor::setStateInformation(const void* data, int sizeInBytes)
{
    // No bytes to read, whatever the count says.
    if (data == nullptr)
        return;

    // A negative count is read as zero bytes.
    const auto size = static_cast<size_t>(juce::jmax(0, sizeInBytes));
    // The bytes are walked before readFromStream sees them; rejected bytes leave the current state
    // untouched.
    if (!StateBytesValidator(data, size).isSafeToRead())
        return;

    juce::MemoryInputStream stream(data, size, false);
    auto tree = juce::ValueTree::readFromStream(stream);
    // Bytes that pass the walk can still decode to an invalid tree, such as a root with an empty
    // type, and that tree is also ignored.
    if (!tree.isValid())
        return;

    // Dropping runs first, so a child whose "id" was a NaN double loses that property. The next
    // step then treats its parameter as missing, and the parameter keeps its current value.
    dropValuesThatAreNotNumbers(tree);
    keepValuesOfMissingParameters(tree);
    {
        const juce::ScopedLock lock(stateLock);
        valueTreeState.replaceState(tree);
    }
    // Raised only once the new tree is in place.
    presetManager->stateRestored.store(true);
}

void PluginAudioProcessor::keepValuesOfMissingParameters(juce::ValueTree& tree)
{
    // A parameter without a child in the restored tree keeps its value: its child is appended with the
    // current value, in ID order, before the framework would append one holding the default.
    juce::StringArray missing;
    // Only ranged parameters are checked, each matched to a child by its "id" property.
    for (auto* parameter : getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(parameter))
            if (!tree.getChildWithProperty("id", ranged->getParameterID()).isValid())
                missing.add(ranged->getParameterID());
    missing.sort(false);

    for (const auto& id : missing)
        tree.appendChild(
            juce::ValueTree("PARAM",
                            {{"id", id}, {"value", (double)valueTreeState.getRawParameterValue(id)->load()}}),
            nullptr);
}

bool PluginAudioProcessor::isBusesLayoutSupported(const juce::AudioProcessor::BusesLayout& layouts) const
{
    const auto output = layouts.getChannelSet(false, 0);
    // Mono or stereo only, and the input must match the output; for example, a mono input with a
    // stereo output is rejected.
    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;
    return layouts.getChannelSet(true, 0) == output;
}

juce::AudioProcessorValueTreeState& PluginAudioProcessor::getValueTreeState()
{
    return valueTreeState;
}

juce::File PluginAudioProcessor::getCommonFolder()
{
    return juce::File::getSpecialLocation(juce::File::commonApplicationDataDirectory)
        .getChildFile("Tarnwick")
        .getChildFile("Brantivex");
}

juce::File PluginAudioProcessor::getUserPresetFolder()
{
    return juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory)
        .getChildFile("Tarnwick")
        .getChildFile("Brantivex")
        .getChildFile("Presets")
        .getChildFile("User");
}

juce::AudioProcessorValueTreeState::ParameterLayout PluginAudioProcessor::createParameterLayout()
{
    namespace id = ParameterIds;
    // Parameters are reported in the order they are added below; each uses version hint 1 and a
    // linear range (skew 1).
    std::vector<std::unique_ptr<juce::RangedAudioParameter>> parameters;

    const auto addBool = [&](const char* parameterId, const char* name, bool defaultValue)
    {
        parameters.push_back(std::make_unique<FiniteParameter>(std::make_unique<juce::AudioParameterBool>(
            juce::ParameterID{parameterId, 1}, name, defaultValue)));
    };
    const auto addFloat = [&](const char* parameterId, const char* name, float start, float end,
                              float interval, float defaultValue)
    {
        parameters.push_back(std::make_unique<FiniteParameter>(std::make_unique<juce::AudioParameterFloat>(
            juce::ParameterID{parameterId, 1}, name,
            juce::NormalisableRange<float>(start, end, interval, 1.0f), defaultValue)));
    };

    addBool(id::tubeSolo, "Tube Solo", false);
    addBool(id::solidSolo, "Solid Solo", false);
    // TRIM and the INPUT values are in decibels and are converted by the saturation stages; the
    // OUTPUT, MIX and MASTER values are used as linear factors.
    addFloat(id::trim, "Trim", -10.0f, 5.0f, 0.01f, 0.3f);
    addFloat(id::inputTube, "Input Tube", -20.0f, 20.0f, 0.01f, 0.0f);
    // FREQ is in hertz, GAIN in decibels and Q has no unit; the equalisers cap FREQ at 0.45 of the
    // sample rate.
    addFloat(id::freqTube, "Freq Tube", 60.0f, 3000.0f, 1.0f, 1530.0f);
    addFloat(id::qTube, "Q Tube", 0.3f, 5.0f, 0.01f, 2.66f);
    addFloat(id::gainTube, "Gain Tube", -10.0f, 10.0f, 0.01f, 0.0f);
    addFloat(id::outputTube, "Output Tube", 0.0f, 1.0f, 0.01f, 1.0f);
    addFloat(id::inputSolid, "Input Solid", -20.0f, 20.0f, 0.01f, 0.0f);
    addFloat(id::freqSolid, "Freq Solid", 2000.0f, 12000.0f, 1.0f, 7000.0f);
    addFloat(id::qSolid, "Q Solid", 0.3f, 5.0f, 0.01f, 2.66f);
    addFloat(id::gainSolid, "Gain Solid", -10.0f, 10.0f, 0.01f, 0.0f);
    addFloat(id::outputSolid, "Output Solid", 0.0f, 1.0f, 0.01f, 1.0f);
    addFloat(id::master, "Master", 0.0f, 3.16f, 0.01f, 1.0f);
    addFloat(id::mix, "Mix", 0.0f, 1.0f, 0.01f, 0.5f);
    addBool(id::power, "Power", true);

    return {parameters.begin(), parameters.end()};
}

std::atomic<float>* PluginAudioProcessor::getMeterValue(juce::String meterId)
{
    // The returned pointers stay valid for the processor's lifetime, because the meters are never
    // reset after finishConstruction.
    if (meterId == MeterIds::inTube)
        return meterInTube.get();
    if (meterId == MeterIds::inSolid)
        return meterInSolid.get();
    if (meterId == MeterIds::outTube)
        return meterOutTube.get();
    if (meterId == MeterIds::outSolid)
        return meterOutSolid.get();
    if (meterId == MeterIds::outMaster)
        return meterOutMaster.get();
    return nullptr;
}

juce::AudioProcessorEditor* PluginAudioProcessor::createEditor()
{
    return new PluginAudioProcessorEditor(*this);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // Host entry point; the default constructor returns a fully set-up instance.
    return new PluginAudioProcessor();
}
