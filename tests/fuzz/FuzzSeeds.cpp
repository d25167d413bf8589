// Writes seed corpora for the fuzz targets from what the plug-in itself makes: fuzz-seeds <corpus folder>.
#include "fuzz/FuzzEnvironment.h"
#include "fuzz/FuzzFolderTree.h"
#include "kit/PresetManager.h"

namespace
{
// Creates the corpus subfolder when needed and replaces any seed of the same name, so a second run
// overwrites seeds rather than adding to them.
void writeSeed(const juce::File& folder, const juce::String& name, const juce::MemoryBlock& content)
{
    folder.createDirectory();
    folder.getChildFile(name).replaceWithData(content.getData(), content.getSize());
}

juce::MemoryBlock stateOf(TestProcessor& processor)
{
    juce::MemoryBlock state;
    processor.getStateInformation(state);
    return state;
}

// Takes the value in the parameter's own units and converts it to 0..1 before setting it as a host
// would; the ID must name an existing parameter.
void set(TestProcessor& processor, const char* parameterId, float value)
{
    auto* parameter = processor.valueTreeState.getParameter(parameterId);
    parameter->setValueNotifyingHost(parameter->convertTo0to1(value));
}

void writeStateAndPresetSeeds(const juce::File& corpus)
{
    const auto states = corpus.getChildFile("state");
    const auto presets = corpus.getChildFile("preset");
    TestProcessor processor(FuzzEnvironment::get().makeEmptyFolder("seeds"));
    writeSeed(states, "default.state", stateOf(processor));

    set(processor, "MIX", 0.8f);
    set(processor, "TUBE_SOLO", 1.0f);
    set(processor, "FREQ_TUBE", 220.0f);
    set(processor, "GAIN_SOLID", -6.5f);
    // Adds a path property, which the default state lacks, so this seed's state names a preset
    // file.
    processor.valueTreeState.state.setProperty(
        "path", juce::String(juce::CharPointer_UTF8("/home/ana/Presets/User/Cr\xc3\xa8me Lead.preset")),
        nullptr);
    writeSeed(states, "edited-with-path.state", stateOf(processor));

    set(processor, "POWER", 0.0f);
    // Drops the fourth child of the state tree, giving a state with one entry missing.
    processor.valueTreeState.state.removeChild(3, nullptr);
    writeSeed(states, "power-off-one-missing.state", stateOf(processor));

    // Preset files as the preset manager saves them.
    auto& manager = *processor.presetManager;
    set(processor, "POWER", 1.0f);
    for (const auto* name : {"Warm Lead", "Edge"})
    {
        set(processor, "TRIM", name[0] == 'W' ? 3.5f : -4.0f);
        manager.setNewPresetName(name);
        manager.saveCurrentPreset();
        juce::MemoryBlock content;
        manager.getPresetFile(manager.currentPreset).loadFileAsData(content);
        // Seed names are lower case with dashes: "Warm Lead" becomes warm-lead.preset.
        writeSeed(presets, juce::String(name).toLowerCase().replaceCharacter(' ', '-') + ".preset", content);
    }
}

void writeCatalogueSeeds(const juce::File& corpus)
{
    const auto catalogues = corpus.getChildFile("catalogue");
    {
        // The first seed describes the bank folders as construction on an empty root leaves them.
        const auto root = FuzzEnvironment::get().makeEmptyFolder("seeds");
        TestProcessor processor(root);
        writeSeed(catalogues, "empty-banks", FuzzFolderTree::describe(root));
    }

    const auto root = FuzzEnvironment::get().makeEmptyFolder("seeds");
    juce::MemoryBlock state;
    {
        // The preset content comes from a processor on its own folder, so the seed tree holds only
        // the files written below.
        TestProcessor maker(FuzzEnvironment::get().makeEmptyFolder("maker"));
        set(maker, "MIX", 0.3f);
        state = stateOf(maker);
    }
    const auto common = TestProcessor::commonFolderIn(root);
    const auto factory = common.getChildFile("Presets").getChildFile("Factory");
    for (const auto& path : {"TIVEX AC GTR.preset", "Clean/Glass.preset", "Clean/Sparkle 2.preset",
                             "Drive/Crunch 10.preset", "Drive/Crunch 9.preset"})
    {
        // The parent folder is made first, since nested paths such as Clean/Glass.preset need it
        // to exist.
        factory.getChildFile(path).getParentDirectory().createDirectory();
        factory.getChildFile(path).replaceWithData(state.getData(), state.getSize());
    }
    common.getChildFile("Presets").getChildFile("Artists").getChildFile("Jo Ray").createDirectory();
    const auto user = TestProcessor::userPresetFolderIn(root);
    user.createDirectory();
    user.getChildFile("mine.preset").replaceWithData(state.getData(), state.getSize());
    // A file that is not a preset sits in the User bank beside one that is.
    user.getChildFile("notes.txt").replaceWithText("not a preset");
    {
        // Constructed on the filled tree and destroyed at once, so describe records the folders
        // after construction has run on them.
        TestProcessor processor(root);
    }
    auto described = FuzzFolderTree::describe(root);
    writeSeed(catalogues, "three-banks", described);

    juce::MemoryOutputStream withLink;
    // Appends one link record: Back inside Factory's Drive folder pointing at the Factory bank
    // itself, a link that leads back up the tree.
    withLink << described << FuzzFolderTree::separator << "L F/Drive/Back\nF";
    writeSeed(catalogues, "three-banks-link-back", withLink.getMemoryBlock());
}
} // namespace

int main(int argc, char** argv)
{
    // Exits with 2 unless exactly one corpus folder is given; a relative folder is taken from the
    // working directory.
    if (argc != 2)
        return 2;
    const auto corpus = juce::File::getCurrentWorkingDirectory().getChildFile(argv[1]);
    writeStateAndPresetSeeds(corpus);
    writeCatalogueSeeds(corpus);
    return 0;
}
