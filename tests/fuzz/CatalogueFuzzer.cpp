// Builds a "files.xml" and bank folders from the fuzz input, starts the processor on them as construction
// does (which loads, rescans and rewrites the catalogue and picks the initial preset), walks the catalogue as
// the preset menu does, selects a few presets, then processes a block and saves.
#include "fuzz/FuzzEnvironment.h"
#include "fuzz/FuzzFolderTree.h"
#include "fuzz/FuzzProcessor.h"
#include "kit/PresetManager.h"

namespace
{
void collectPresets(const juce::ValueTree& node, juce::Array<juce::ValueTree>& presets)
{
    for (const auto& child : node)
    {
        if (child.hasType("preset"))
            presets.add(child);
        collectPresets(child, presets);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static auto& processor = *new FuzzProcessor(FuzzEnvironment::get().makeEmptyFolder("catalogue"));
    const auto root = FuzzEnvironment::get().makeEmptyFolder("catalogue");
    FuzzFolderTree::build(juce::MemoryBlock(data, size), root);

    processor.startOnFolders();
    auto& presets = *processor.presetManager;
    juce::Array<juce::ValueTree> nodes;
    collectPresets(presets.catalogue, nodes);
    for (const auto& node : nodes)
    {
        presets.getBankIndex(node);
        presets.getPresetFile(node);
        presets.findPresetByPath(presets.catalogue, node["path"].toString());
    }
    for (int i = 0; i < juce::jmin(4, nodes.size()); ++i)
        presets.selectPreset(nodes[i]);
    presets.refreshCatalogue();

    FuzzEnvironment::checkProcessAndSave(processor);
    return 0;
}
