#include "kit/PresetManager.h"
#include "presets/PresetFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace
{
// The file at a path below a folder, joined as text: JUCE's getChildFile would read a name starting with
// "~" as a home folder.
juce::File below(const juce::File& folder, const juce::String& relativePath)
{
    return juce::File(folder.getFullPathName() + juce::File::getSeparatorString() + relativePath);
}

// Banks holding entries whose names JUCE reads as home folders on Linux. HOME points at a folder of the
// test's own holding a preset, so that a name taken for the home folder reaches only that folder.
class ChildNameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        home = folders.getRoot().getChildFile("home");
        decoy = PresetFolders::writePreset(home.getChildFile("Decoy.preset"));
#if !JUCE_WINDOWS
        if (const char* value = std::getenv("HOME"))
            previousHome = value;
        ASSERT_EQ(setenv("HOME", home.getFullPathName().toRawUTF8(), 1), 0);
        ASSERT_EQ(juce::File::getSpecialLocation(juce::File::userHomeDirectory), home);
#endif
    }

    void TearDown() override
    {
#if !JUCE_WINDOWS
        if (previousHome.has_value())
            setenv("HOME", previousHome->c_str(), 1);
        else
            unsetenv("HOME");
#endif
    }

    tarnwick::PresetManager& manager()
    {
        return *processor->presetManager;
    }

    PresetFolders folders;
    std::optional<std::string> previousHome;
    juce::File home;
    juce::File decoy;
    std::unique_ptr<TestProcessor> processor;
};
} // namespace

TEST_F(ChildNameTest, TildeNamesAreEntriesOfTheirOwnFolder)
{
    struct Case
    {
        const char* relativePath; // below the Factory folder
        const char* folderName;   // "name" of the folder node holding the preset
        float trim;
    };
    const Case cases[] = {
        {"~Tilde.preset", "Factory", 1.0f},     {"~nobody.preset", "Factory", 2.0f},
        {"~/InTilde.preset", "~", 3.0f},        {"~nobody/InNobody.preset", "~nobody", 4.0f},
        {"~nobody/~/Deeper.preset", "~", 5.0f},
    };
    for (const auto& c : cases)
        PresetFolders::writePreset(below(folders.factory(), c.relativePath), "TRIM", c.trim);
    processor = folders.makeProcessor();

    const auto xml = folders.filesXml().loadFileAsString();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.relativePath);
        const auto file = below(folders.factory(), c.relativePath);
        const auto node = manager().findPresetByPath(manager().catalogue, file.getFullPathName());
        ASSERT_TRUE(node.isValid());
        EXPECT_EQ(node.getProperty("name").toString(), file.getFileName());
        EXPECT_EQ(node.getParent().getProperty("name").toString(), c.folderName);
        EXPECT_EQ(manager().getBankIndex(node), 0);
        EXPECT_EQ(manager().getPresetFile(node), file);
        EXPECT_TRUE(xml.contains("path=\"" + file.getFullPathName() + "\""));

        manager().selectPreset(node);
        EXPECT_FLOAT_EQ(parameterValue(*processor, "TRIM"), c.trim);
        EXPECT_EQ(processor->valueTreeState.copyState().getProperty("path").toString(),
                  file.getFullPathName());
    }

    // The bank root lists the two folders and the two presets; the home folder is nowhere.
    const auto factoryRoot = manager().getBankRoot(0);
    EXPECT_EQ(factoryRoot.getNumChildren(), 4);
    EXPECT_TRUE(factoryRoot.getChildWithProperty("name", "~").hasType("presets"));
    EXPECT_TRUE(factoryRoot.getChildWithProperty("name", "~nobody").hasType("presets"));
    EXPECT_FALSE(manager().findPresetByPath(manager().catalogue, decoy.getFullPathName()).isValid());
    EXPECT_FALSE(xml.contains("Decoy"));
}

TEST_F(ChildNameTest, TypedNameStartingWithTildeIsSavedInTheUserBank)
{
    const auto base = PresetFolders::writePreset(folders.user().getChildFile("Base.preset"));
    processor = folders.makeProcessor();
    ASSERT_EQ(manager().getBankIndex(manager().currentPreset), 2);

    auto* trim = processor->valueTreeState.getParameter("TRIM");
    trim->setValueNotifyingHost(trim->convertTo0to1(-4.0f));
    manager().setNewPresetName("~Tone");
    EXPECT_EQ(manager().pendingPreset.getProperty("path").toString(),
              below(folders.user(), "~tone.preset").getFullPathName());

    manager().saveCurrentPreset();
    const auto saved = below(folders.user(), "~Tone.preset");
    EXPECT_TRUE(saved.existsAsFile());
    EXPECT_EQ(manager().getPresetFile(manager().currentPreset), saved);
    EXPECT_EQ(manager().getBankIndex(manager().currentPreset), 2);
    EXPECT_EQ(home.findChildFiles(juce::File::findFilesAndDirectories, true).size(), 1);

    // After a rebuild from disk the saved file is found by its path and loads.
    manager().loadCatalogue();
    const auto node = manager().findPresetByPath(manager().catalogue, saved.getFullPathName());
    ASSERT_TRUE(node.isValid());
    EXPECT_EQ(node.getParent(), manager().getBankRoot(2));
    trim->setValueNotifyingHost(trim->convertTo0to1(0.0f));
    manager().selectPreset(node);
    EXPECT_FLOAT_EQ(parameterValue(*processor, "TRIM"), -4.0f);
    EXPECT_TRUE(base.existsAsFile());
}
