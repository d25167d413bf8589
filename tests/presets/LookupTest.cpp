/*
 * Checks the preset manager's lookup helpers on a small catalogue: Clean.preset directly in
 * Factory and Deep.preset in Artists/Live. The fixture writes both files before building the
 * processor, so the catalogue scanned at start already holds them. Tests then reach nodes by
 * position, for example getBankRoot(1).getChild(0).getChild(0) for Deep.
 */
#include "kit/PresetManager.h"
#include "presets/PresetFolders.h"

#include <gtest/gtest.h>

namespace
{
class LookupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clean = PresetFolders::writePreset(folders.factory().getChildFile("Clean.preset"));
        deep = PresetFolders::writePreset(folders.artists().getChildFile("Live").getChildFile("Deep.preset"));
        processor = folders.makeProcessor();
    }

    tarnwick::PresetManager& manager() { return *processor->presetManager; }

    PresetFolders folders;
    juce::File clean;
    juce::File deep;
    std::unique_ptr<TestProcessor> processor;
};
} // namespace

TEST_F(LookupTest, BankRootsExistOnlyForTheThreeBanks)
{
    const char* names[] = {"Factory", "Artists", "User"};
    for (int bank = 0; bank < 3; ++bank)
    {
        const auto root = manager().getBankRoot(bank);
        EXPECT_TRUE(root.hasType("presets"));
        EXPECT_EQ(root.getProperty("name").toString(), names[bank]);
    }
    // Bank indexes run from 0 to 2; any other index yields an invalid tree.
    EXPECT_FALSE(manager().getBankRoot(3).isValid());
    EXPECT_FALSE(manager().getBankRoot(-1).isValid());
}

TEST_F(LookupTest, BankIndexOfNodesInAndOutsideTheBanks)
{
    const auto deepNode = manager().getBankRoot(1).getChild(0).getChild(0);
    ASSERT_EQ(deepNode.getProperty("name").toString(), "Deep.preset");

    EXPECT_EQ(manager().getBankIndex(manager().getBankRoot(0).getChild(0)), 0);
    EXPECT_EQ(manager().getBankIndex(deepNode), 1);
    // Bank roots, bank elements, the Files root, an empty tree and a detached preset node all give
    // -1; only nodes below a bank root have a bank.
    EXPECT_EQ(manager().getBankIndex(manager().getBankRoot(0)), -1);
    EXPECT_EQ(manager().getBankIndex(manager().catalogue.getChild(0)), -1);
    EXPECT_EQ(manager().getBankIndex(manager().catalogue), -1);
    EXPECT_EQ(manager().getBankIndex({}), -1);
    EXPECT_EQ(manager().getBankIndex(juce::ValueTree("preset")), -1);

    // The Factory bank has presets but no default preset: nothing was selected.
    EXPECT_EQ(manager().getCurrentBankIndex(), -1);
    manager().selectPreset(deepNode);
    EXPECT_EQ(manager().getCurrentBankIndex(), 1);
    manager().loadCatalogue();
    // Reloading the catalogue leaves the previously selected node outside the new tree, so there
    // is no current bank again.
    EXPECT_EQ(manager().getCurrentBankIndex(), -1);
}

TEST_F(LookupTest, PlaceholderLiesInTheUserBank)
{
    // With no presets at all, the manager makes an Unnamed.preset placeholder that counts as being
    // in the User bank.
    PresetFolders empty;
    auto emptyProcessor = empty.makeProcessor();
    auto& emptyManager = *emptyProcessor->presetManager;
    EXPECT_EQ(emptyManager.getCurrentBankIndex(), 2);
    EXPECT_EQ(emptyManager.currentPreset.getProperty("name").toString(), "Unnamed.preset");
    EXPECT_FALSE(emptyManager.getDefaultPresetNode().isValid());
}

TEST_F(LookupTest, FindPresetByPathMatchesExactPathsOfLeafNodes)
{
    const auto found = manager().findPresetByPath(manager().catalogue, deep.getFullPathName());
    ASSERT_TRUE(found.isValid());
    EXPECT_EQ(found, manager().getBankRoot(1).getChild(0).getChild(0));
    EXPECT_EQ(manager().findPresetByPath(manager().catalogue, clean.getFullPathName()),
              manager().getBankRoot(0).getChild(0));

    const juce::String separator = juce::File::getSeparatorString();
    const juce::String otherSeparator = separator == "/" ? "\\" : "/";
    // The misses are an empty path, a folder's path, a different case, a doubled separator and the
    // other separator. Matching is exact text, not path equivalence.
    const juce::String misses[] = {
        {},
        folders.artists().getChildFile("Live").getFullPathName(),
        deep.getFullPathName().toLowerCase(),
        deep.getFullPathName().replace(separator + "Live" + separator,
                                       separator + separator + "Live" + separator),
        deep.getFullPathName().replace(separator, otherSeparator),
    };
    for (const auto& path : misses)
        EXPECT_FALSE(manager().findPresetByPath(manager().catalogue, path).isValid()) << path;
}

TEST_F(LookupTest, FindPresetByPathSearchesDepthFirstAndNeverTheGivenNode)
{
    juce::ValueTree tree("presets");
    tree.setProperty("path", "/p", nullptr);
    juce::ValueTree folder("presets");
    folder.setProperty("path", "/p", nullptr);
    folder.appendChild(
        juce::ValueTree("preset").setProperty("path", "/p", nullptr).setProperty("name", "inner", nullptr),
        nullptr);
    tree.appendChild(folder, nullptr);
    tree.appendChild(
        juce::ValueTree("preset").setProperty("path", "/p", nullptr).setProperty("name", "outer", nullptr),
        nullptr);

    // The search is depth-first: the preset inside the earlier folder wins over the later
    // top-level one, and presets nodes with a matching path are never returned.
    EXPECT_EQ(manager().findPresetByPath(tree, "/p").getProperty("name").toString(), "inner");
    // Starting at a preset node searches only its children, so the start node itself never
    // matches.
    EXPECT_FALSE(manager().findPresetByPath(tree.getChild(1), "/p").isValid());
}
