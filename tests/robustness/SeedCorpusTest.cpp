// The fuzz targets' seed inputs, and cut and altered forms of them, replayed as plain tests so that every
// build (also one without libFuzzer) meets them: restored as the state, loaded as a preset file, or laid
// out as bank folders with their "files.xml". Nothing may crash or hang.
#include "fuzz/FuzzEnvironment.h"
#include "fuzz/FuzzFolderTree.h"
#include "kit/PresetManager.h"

#include <gtest/gtest.h>

namespace
{
juce::Array<juce::File> seedsOf(const char* target)
{
    const auto folder = juce::File(BRANTIVEX_SEED_CORPUS).getChildFile(target);
    auto seeds = folder.findChildFiles(juce::File::findFiles, false);
    seeds.sort();
    return seeds;
}

// The seed, then cut at several lengths, then with single bytes inverted at several places.
juce::Array<juce::MemoryBlock> variantsOf(const juce::File& seed)
{
    juce::MemoryBlock bytes;
    seed.loadFileAsData(bytes);
    juce::Array<juce::MemoryBlock> variants{bytes};
    constexpr int steps = 12;
    for (int i = 0; i < steps; ++i)
        variants.add(juce::MemoryBlock(bytes.getData(), bytes.getSize() * static_cast<size_t>(i) / steps));
    for (int i = 0; i < steps && !bytes.isEmpty(); ++i)
    {
        auto altered = bytes;
        altered[bytes.getSize() * static_cast<size_t>(i) / steps] ^= static_cast<char>(0xff);
        variants.add(altered);
    }
    return variants;
}

// Gives every variant of every seed of the target to a processor, one processor per seed; after each,
// the fuzz targets' check (a block processed to finite output, a readable saved state; traps otherwise).
template <typename Apply>
void replayVariants(const char* target, Apply apply)
{
    const auto seeds = seedsOf(target);
    ASSERT_FALSE(seeds.isEmpty());
    for (const auto& seed : seeds)
    {
        SCOPED_TRACE(seed.getFileName());
        TemporaryFolder folder;
        TestProcessor processor(folder.getFolder());
        for (const auto& variant : variantsOf(seed))
        {
            apply(processor, variant);
            FuzzEnvironment::checkProcessAndSave(processor);
        }
    }
}
} // namespace

TEST(SeedCorpusTest, StatesRestoreWholeCutOrAltered)
{
    replayVariants("state", [](TestProcessor& processor, const juce::MemoryBlock& bytes)
                   { processor.setStateInformation(bytes.getData(), static_cast<int>(bytes.getSize())); });
}

TEST(SeedCorpusTest, PresetFilesLoadWholeCutOrAltered)
{
    replayVariants("preset",
                   [](TestProcessor& processor, const juce::MemoryBlock& bytes)
                   {
                       const auto file = processor.userPresetFolder.getChildFile("Seed.preset");
                       ASSERT_TRUE(file.replaceWithData(bytes.getData(), bytes.getSize()));
                       processor.presetManager->loadPresetFile(file);
                   });
}

TEST(SeedCorpusTest, CatalogueTreesStartAProcessor)
{
    const auto seeds = seedsOf("catalogue");
    ASSERT_FALSE(seeds.isEmpty());
    for (const auto& seed : seeds)
    {
        juce::MemoryBlock input;
        seed.loadFileAsData(input);
        TemporaryFolder folder;
        FuzzFolderTree::build(input, folder.getFolder());
        TestProcessor processor(folder.getFolder());
        EXPECT_TRUE(processor.presetManager->catalogue.hasType("Files")) << seed.getFileName();
        EXPECT_EQ(processor.presetManager->catalogue.getNumChildren(), 3) << seed.getFileName();
        processor.presetManager->refreshCatalogue();
        FuzzEnvironment::checkProcessAndSave(processor);
    }
}
