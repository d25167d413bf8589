/*
 * Records what construction on empty banks leaves (state, parameter values, A/B slots, catalogue,
 * current preset and service URL) and puts it back between fuzz inputs. startOver restores these
 * fields and traps when a parameter or the catalogue has not come back. startOnFolders instead
 * reruns construction on a folder tree built for the input. Both release pooled names, so leak
 * checks never see strings an input added.
 */
#include "fuzz/FuzzProcessor.h"

#include "kit/PresetManager.h"

FuzzProcessor::FuzzProcessor(const juce::File& root)
    : juce::AudioProcessor(busesProperties()), TestProcessor(root)
{
    // On empty banks construction loads no preset: the state holds the parameters' defaults.
    if (valueTreeState.state.hasProperty("path"))
        __builtin_trap();
    // Taken after the check above, so every later reset starts from a state without a path.
    initialState = valueTreeState.copyState();
    for (const auto* parameter : getParameters())
        initialValues.push_back(parameter->getValue());
    initialSlotA = presetManager->slotA;
    initialSlotB = presetManager->slotB;
    initialCatalogue = presetManager->catalogue.createCopy();
    initialPreset = presetManager->currentPreset;
    serviceUrl = presetManager->installerServiceUrl;
}

void FuzzProcessor::startOver()
{
    // A copy is handed over so the live state never shares, and so never changes, the stored
    // initial tree.
    valueTreeState.replaceState(initialState.createCopy());
    auto& presets = *presetManager;
    presets.activeSlot = 0;
    presets.slotA = initialSlotA;
    presets.slotB = initialSlotB;
    presets.currentPreset = initialPreset;
    presets.pendingPreset = {};
    presets.stateRestored.store(false);
    releasePooledNames();

    const auto& parameters = getParameters();
    // Checked after replaceState, so a trap means replacing the state left a parameter off its
    // constructed value.
    for (size_t i = 0; i < initialValues.size(); ++i)
        if (parameters[static_cast<int>(i)]->getValue() != initialValues[i])
            __builtin_trap();
    if (!presets.catalogue.isEquivalentTo(initialCatalogue))
        __builtin_trap();
}

void FuzzProcessor::startOnFolders()
{
    valueTreeState.replaceState(initialState.createCopy());
    releasePooledNames();
    finishConstruction();
    // Set after finishConstruction, because the URL must reach the preset manager that
    // construction made anew.
    presetManager->installerServiceUrl = serviceUrl;
}

void FuzzProcessor::releasePooledNames()
{
    juce::StringPool::getGlobalPool().garbageCollect();
}
