#include "kit/PresetManager.h"
#include "presets/PresetFolders.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace
{
constexpr float trimDefault = 0.3f;

class PresetOperationsTest : public ::testing::Test
{
protected:
    tarnwick::PresetManager& start()
    {
        processor = folders.makeProcessor();
        return *processor->presetManager;
    }

    float trim() { return parameterValue(*processor, "TRIM"); }

    void setTrim(float value)
    {
        auto* parameter = processor->valueTreeState.getParameter("TRIM");
        parameter->setValueNotifyingHost(parameter->convertTo0to1(value));
    }

    juce::String statePath() { return processor->valueTreeState.state.getProperty("path").toString(); }

    // The TRIM value that a state holds.
    static float trimIn(const juce::MemoryBlock& state)
    {
        const auto tree = juce::ValueTree::readFromData(state.getData(), state.getSize());
        return static_cast<float>(tree.getChildWithProperty("id", "TRIM").getProperty("value"));
    }

    static float trimIn(const juce::File& file)
    {
        juce::MemoryBlock data;
        file.loadFileAsData(data);
        return trimIn(data);
    }

    PresetFolders folders;
    std::unique_ptr<TestProcessor> processor;
};
} // namespace

TEST_F(PresetOperationsTest, StartWithAllBanksEmptyAddsThePlaceholder)
{
    auto& manager = start();

    const auto current = manager.currentPreset;
    EXPECT_EQ(current.getProperty("name").toString(), "Unnamed.preset");
    EXPECT_FALSE(current.hasProperty("path"));
    EXPECT_EQ(current.getParent(), manager.getBankRoot(2));
    EXPECT_EQ(manager.getPresetFile(current), folders.user().getChildFile("Unnamed.preset"));
    EXPECT_FALSE(manager.getPresetFile(current).exists());
    EXPECT_EQ(folders.user().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 0);
    EXPECT_FALSE(manager.stateRestored.load());
    EXPECT_FALSE(manager.pendingPreset.isValid());
    EXPECT_EQ(manager.powerParameterId, "POWER");
}

TEST_F(PresetOperationsTest, StartWithEmptyFactoryTakesTheFirstUserEntryWithoutLoading)
{
    PresetFolders::writePreset(folders.user().getChildFile("Alpha.preset"), "TRIM", 2.0f);
    PresetFolders::writePreset(folders.user().getChildFile("Beta").getChildFile("Inner.preset"));
    auto& manager = start();

    EXPECT_EQ(manager.currentPreset, manager.getBankRoot(2).getChild(0));
    EXPECT_EQ(manager.currentPreset.getProperty("name").toString(), "Alpha.preset");
    EXPECT_NEAR(trim(), trimDefault, 1e-5f);
    EXPECT_FALSE(manager.stateRestored.load());
    EXPECT_TRUE(statePath().isEmpty());
}

TEST_F(PresetOperationsTest, StartWithFactoryButNoDefaultSelectsNothing)
{
    PresetFolders::writePreset(folders.factory().getChildFile("Clean.preset"));
    auto& manager = start();

    EXPECT_FALSE(manager.currentPreset.isValid());
    EXPECT_EQ(manager.getCurrentBankIndex(), -1);
    EXPECT_EQ(manager.getPresetFile(manager.currentPreset), folders.user().withFileExtension("preset"));
    EXPECT_NEAR(trim(), trimDefault, 1e-5f);
}

TEST_F(PresetOperationsTest, StartWithDefaultLoadsItWhileTheSlotsKeepTheDefaults)
{
    const auto file =
        PresetFolders::writePreset(folders.factory().getChildFile("TIVEX AC GTR.preset"), "TRIM", 2.0f);
    auto& manager = start();

    EXPECT_EQ(manager.currentPreset, manager.getDefaultPresetNode());
    EXPECT_FLOAT_EQ(trim(), 2.0f);
    EXPECT_TRUE(manager.stateRestored.load());
    EXPECT_EQ(statePath(), file.getFullPathName());
    EXPECT_NEAR(trimIn(manager.slotA), trimDefault, 1e-5f);
    EXPECT_EQ(manager.slotA, manager.slotB);
    EXPECT_EQ(manager.activeSlot, 0);
}

TEST_F(PresetOperationsTest, PresetFileFollowsTheNodesPlaceInItsBank)
{
    // Names that hold the bank folder's name: only the bank folder's own first part is cut from the path.
    // An upper-case extension is the file's own, found as it is.
    const std::pair<juce::File, float> files[] = {
        {folders.factory().getChildFile("Clean.preset"), 1.0f},
        {folders.factory().getChildFile("Factory Sounds").getChildFile("Warm.preset"), 2.0f},
        {folders.user().getChildFile("Live").getChildFile("Crunch.preset"), 3.0f},
        {folders.user().getChildFile("User Lead.preset"), 4.0f},
        {folders.user().getChildFile("Loud.PRESET"), 5.0f},
    };
    for (const auto& [file, value] : files)
        PresetFolders::writePreset(file, "TRIM", value);
    auto& manager = start();

    for (const auto& [file, value] : files)
    {
        SCOPED_TRACE(file.getFullPathName());
        const auto node = manager.findPresetByPath(manager.catalogue, file.getFullPathName());
        ASSERT_TRUE(node.isValid());
        EXPECT_EQ(manager.getPresetFile(node).getFullPathName(), file.getFullPathName());
        manager.selectPreset(node);
        EXPECT_FLOAT_EQ(trim(), value);
        EXPECT_EQ(statePath(), file.getFullPathName());
    }

    // ".preset" ends the file name of every other name, dots and all.
    auto userRoot = manager.getBankRoot(2);
    for (const auto& [name, file] : {std::pair<const char*, const char*>{"My Tone", "My Tone.preset"},
                                     {"Tone.alt", "Tone.alt.preset"},
                                     {".foo", ".foo.preset"},
                                     {"Mix.Preset", "Mix.Preset"},
                                     {"Old.preset.bak", "Old.preset.bak.preset"}})
    {
        juce::ValueTree node("preset");
        node.setProperty("name", name, nullptr);
        userRoot.appendChild(node, nullptr);
        EXPECT_EQ(manager.getPresetFile(node).getFullPathName(),
                  folders.user().getChildFile(file).getFullPathName())
            << name;
    }
    EXPECT_EQ(manager.getPresetFile({}), folders.user().withFileExtension("preset"));
}

TEST_F(PresetOperationsTest, SaveFromThePlaceholderReplacesIt)
{
    auto& manager = start();
    setTrim(1.5f);

    manager.setNewPresetName("My Tone");
    EXPECT_EQ(manager.pendingPreset.getProperty("path").toString(),
              folders.user().getChildFile("my tone.preset").getFullPathName());
    manager.saveCurrentPreset();

    EXPECT_EQ(childNames(manager.getBankRoot(2)), juce::StringArray("My Tone"));
    EXPECT_EQ(manager.currentPreset, manager.getBankRoot(2).getChild(0));
    EXPECT_FALSE(manager.pendingPreset.isValid());
    const auto file = folders.user().getChildFile("My Tone.preset");
    ASSERT_TRUE(file.existsAsFile());
    EXPECT_FLOAT_EQ(trimIn(file), 1.5f);
    EXPECT_FLOAT_EQ(trimIn(manager.slotA), 1.5f);
    EXPECT_NEAR(trimIn(manager.slotB), trimDefault, 1e-5f);
    EXPECT_TRUE(statePath().isEmpty());
    EXPECT_FALSE(folders.filesXml().loadFileAsString().contains("My Tone"));
}

// The new preset goes beside the current one when that is in the User bank, else into the User bank's
// root; its parent's children stay in name order, and its file follows its node.
TEST_F(PresetOperationsTest, SaveAddsTheNewPresetBesideTheCurrentOneInNameOrder)
{
    PresetFolders::writePreset(folders.factory().getChildFile("TIVEX AC GTR.preset"));
    PresetFolders::writePreset(folders.user().getChildFile("Mine.preset"));
    PresetFolders::writePreset(folders.user().getChildFile("Live").getChildFile("Mine.preset"));
    auto& manager = start();
    const auto userRoot = manager.getBankRoot(2);
    const auto live = userRoot.getChildWithProperty("name", "Live");

    struct Case
    {
        const char* from;
        juce::ValueTree current;
        juce::ValueTree parent;
        juce::String names;
        juce::File file;
    };
    const Case cases[] = {
        {"a User sub-folder", live.getChildWithProperty("name", "Mine.preset"), live, "Alpha, Mine.preset",
         folders.user().getChildFile("Live").getChildFile("Alpha.preset")},
        {"the Factory bank", manager.getDefaultPresetNode(), userRoot, "Alpha, Live, Mine.preset",
         folders.user().getChildFile("Alpha.preset")},
    };
    float value = 1.0f;
    for (const auto& c : cases)
    {
        ASSERT_TRUE(c.current.isValid()) << c.from;
        manager.selectPreset(c.current);
        setTrim(value += 0.5f);
        manager.setNewPresetName("Alpha");
        manager.saveCurrentPreset();

        EXPECT_EQ(manager.currentPreset.getParent().getProperty("name").toString(),
                  c.parent.getProperty("name").toString())
            << c.from;
        EXPECT_EQ(childNames(c.parent).joinIntoString(", "), c.names) << c.from;
        EXPECT_EQ(manager.getPresetFile(manager.currentPreset).getFullPathName(), c.file.getFullPathName())
            << c.from;
        ASSERT_TRUE(c.file.existsAsFile()) << c.from;
        EXPECT_FLOAT_EQ(trimIn(c.file), value) << c.from;
    }
    EXPECT_EQ(childNames(live).joinIntoString(", "), "Alpha, Mine.preset");
}

TEST_F(PresetOperationsTest, SaveFromAFactoryPresetTwiceAddsTwoNodesForOneFile)
{
    const auto factoryFile =
        PresetFolders::writePreset(folders.factory().getChildFile("TIVEX AC GTR.preset"));
    auto& manager = start();

    for (int i = 0; i < 2; ++i)
    {
        manager.setNewPresetName("Rock");
        manager.saveCurrentPreset();
    }

    EXPECT_EQ(childNames(manager.getBankRoot(2)), juce::StringArray("Rock", "Rock"));
    EXPECT_TRUE(folders.user().getChildFile("Rock.preset").existsAsFile());
    EXPECT_EQ(statePath(), factoryFile.getFullPathName());

    manager.loadCatalogue();
    EXPECT_EQ(childNames(manager.getBankRoot(2)), juce::StringArray("Rock.preset"));
}

TEST_F(PresetOperationsTest, SaveOverSiblingsDependsOnTheirLetterCase)
{
    const auto lower = PresetFolders::writePreset(folders.user().getChildFile("rock.preset"), "TRIM", 1.0f);
    const auto mixed = PresetFolders::writePreset(folders.user().getChildFile("Jazz.preset"), "TRIM", 1.0f);
    PresetFolders::writePreset(folders.user().getChildFile("Clean.preset"));
    auto& manager = start();
    const auto clean = manager.getBankRoot(2).getChildWithProperty("name", "Clean.preset");

    manager.selectPreset(clean);
    setTrim(-2.0f);
    manager.setNewPresetName("rock");
    manager.saveCurrentPreset();
    EXPECT_EQ(childNames(manager.getBankRoot(2)), juce::StringArray("Clean.preset", "Jazz.preset", "rock"));
    EXPECT_FLOAT_EQ(trimIn(lower), -2.0f);

    manager.selectPreset(clean);
    setTrim(-3.0f);
    manager.setNewPresetName("Jazz");
    manager.saveCurrentPreset();
    auto names = childNames(manager.getBankRoot(2));
    names.sort(false);
    EXPECT_EQ(names, juce::StringArray("Clean.preset", "Jazz", "Jazz.preset", "rock"));
    EXPECT_FLOAT_EQ(trimIn(mixed), -3.0f);
    // No lower-cased file beside Jazz.preset (on a file system that ignores case, the one name is both).
    juce::StringArray stored;
    for (const auto& file : folders.user().findChildFiles(juce::File::findFiles, false))
        stored.add(file.getFileName());
    stored.sort(false);
    EXPECT_EQ(stored, juce::StringArray("Clean.preset", "Jazz.preset", "rock.preset"));
}

TEST_F(PresetOperationsTest, SaveWithADottedNameWritesTheWholeName)
{
    auto& manager = start();
    manager.setNewPresetName("Tone.alt");
    manager.saveCurrentPreset();

    EXPECT_EQ(manager.currentPreset.getProperty("name").toString(), "Tone.alt");
    EXPECT_EQ(manager.currentPreset.getProperty("path").toString(),
              folders.user().getChildFile("tone.alt.preset").getFullPathName());
    EXPECT_TRUE(folders.user().getChildFile("Tone.alt.preset").existsAsFile());
    EXPECT_FALSE(folders.user().getChildFile("Tone.preset").exists());
}

// Names the save dialog hands over from "Lead v1.2.preset" and "Lead v1.3.preset": each is written to its
// own file, and the file named by what comes before their last dot stays as it was.
TEST_F(PresetOperationsTest, DottedNamesSavedInTurnKeepAFileEach)
{
    const auto older =
        PresetFolders::writePreset(folders.user().getChildFile("Lead v1.preset"), "TRIM", -3.0f);
    juce::MemoryBlock olderBytes;
    older.loadFileAsData(olderBytes);
    auto& manager = start();

    const std::pair<const char*, float> saves[] = {{"Lead v1.2", 1.5f}, {"Lead v1.3", 2.5f}};
    for (const auto& [name, value] : saves)
    {
        setTrim(value);
        manager.setNewPresetName(name);
        manager.saveCurrentPreset();
    }

    for (const auto& [name, value] : saves)
    {
        const auto file = folders.user().getChildFile(juce::String(name) + ".preset");
        EXPECT_TRUE(file.existsAsFile()) << name;
        EXPECT_FLOAT_EQ(trimIn(file), value) << name;
    }
    juce::MemoryBlock olderNow;
    older.loadFileAsData(olderNow);
    EXPECT_EQ(olderNow, olderBytes);
    EXPECT_EQ(folders.user().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 3);
}

TEST_F(PresetOperationsTest, SavedNodesLowerCasedPathNamesTheWrittenFileWhereCaseIsIgnored)
{
    auto& manager = start();
    manager.setNewPresetName("Warm Lead");
    manager.saveCurrentPreset();

    const auto written = folders.user().getChildFile("Warm Lead.preset");
    const juce::File named(manager.currentPreset.getProperty("path").toString());
    EXPECT_EQ(named.getFileName(), "warm lead.preset");
    EXPECT_TRUE(written.existsAsFile());
#ifdef _WIN32
    // Windows file names ignore letter case: the node's "path" names the file just written.
    EXPECT_TRUE(named.existsAsFile());
    EXPECT_EQ(named, written);
#else
    // Until the next scan, the node's "path" names no file.
    EXPECT_FALSE(named.exists());
#endif
}

TEST_F(PresetOperationsTest, SaveFillsOnlyTheActiveSlot)
{
    auto& manager = start();
    const auto before = manager.slotA;
    manager.activeSlot = 1;
    setTrim(4.0f);
    manager.setNewPresetName("B Side");
    manager.saveCurrentPreset();

    EXPECT_EQ(manager.slotA, before);
    EXPECT_FLOAT_EQ(trimIn(manager.slotB), 4.0f);
}

TEST_F(PresetOperationsTest, SaveUnderTheSameNameOverwritesInPlace)
{
    const auto file = PresetFolders::writePreset(folders.factory().getChildFile("init.preset"));
    auto& manager = start();
    manager.selectPreset(manager.getBankRoot(0).getChild(0));
    setTrim(-1.0f);
    manager.setNewPresetName("Init");
    manager.saveCurrentPreset();

    EXPECT_TRUE(manager.pendingPreset.isValid());
    EXPECT_EQ(manager.getBankRoot(2).getNumChildren(), 0);
    EXPECT_FLOAT_EQ(trimIn(file), -1.0f);
}

// A save whose file cannot be written says so and leaves the catalogue, the current preset and the slots as
// they were: no node names a file that does not exist.
class FailedSaveTest : public PresetOperationsTest
{
protected:
    void expectSaveFailsWithoutChange(tarnwick::PresetManager& manager, const juce::String& name)
    {
        const auto catalogue = manager.catalogue.toXmlString();
        const auto current = manager.currentPreset;
        const auto slotA = manager.slotA;
        const auto slotB = manager.slotB;
        setTrim(-6.0f);
        manager.setNewPresetName(name);
        const auto file = manager.getFileToSave();
        const auto existed = file.existsAsFile();
        juce::MemoryBlock content;
        file.loadFileAsData(content);

        EXPECT_FALSE(manager.saveCurrentPreset());
        EXPECT_EQ(file.existsAsFile(), existed);
        juce::MemoryBlock contentAfter;
        file.loadFileAsData(contentAfter);
        EXPECT_EQ(contentAfter, content);
        EXPECT_EQ(manager.catalogue.toXmlString(), catalogue);
        EXPECT_EQ(manager.currentPreset, current);
        EXPECT_EQ(manager.slotA, slotA);
        EXPECT_EQ(manager.slotB, slotB);
    }
};

TEST_F(FailedSaveTest, FolderInTheWayIsLeftAlone)
{
    const auto inTheWay = folders.user().getChildFile("Stuck.preset");
    inTheWay.createDirectory();
    auto& manager = start();
    expectSaveFailsWithoutChange(manager, "Stuck");
    EXPECT_TRUE(inTheWay.isDirectory());
}

#ifndef _WIN32 // POSIX permissions
TEST_F(FailedSaveTest, ReadOnlyBanksKeepTheirFiles)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind root: BrantivexPresetTestsUnprivileged runs this as nobody";

    const auto clean =
        PresetFolders::writePreset(folders.factory().getChildFile("clean.preset"), "TRIM", 2.0f);
    PresetFolders::writePreset(folders.user().getChildFile("Mine.preset"));
    auto& manager = start();
    manager.selectPreset(manager.getBankRoot(0).getChild(0));

    struct Case
    {
        int bank;
        juce::File folder;
        const char* name;
    };
    // Over the Factory file in place, and as a new preset beside a User one.
    const Case cases[] = {{0, folders.factory(), "clean"}, {2, folders.user(), "Fresh"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        manager.selectPreset(manager.getBankRoot(c.bank).getChild(0));
        chmod(c.folder.getFullPathName().toRawUTF8(), 0555);
        expectSaveFailsWithoutChange(manager, c.name);
        chmod(c.folder.getFullPathName().toRawUTF8(), 0755);
    }
}
#endif

TEST_F(PresetOperationsTest, DeleteRemovesUserPresetsOnly)
{
    const auto defaultFile =
        PresetFolders::writePreset(folders.factory().getChildFile("TIVEX AC GTR.preset"), "TRIM", 2.0f);
    const auto userFile =
        PresetFolders::writePreset(folders.user().getChildFile("Mine.preset"), "TRIM", -4.0f);
    auto& manager = start();

    manager.deleteCurrentPreset(); // the Factory default: nothing happens
    EXPECT_TRUE(defaultFile.existsAsFile());
    EXPECT_EQ(manager.getBankRoot(0).getNumChildren(), 1);

    manager.selectPreset(manager.getBankRoot(2).getChild(0));
    EXPECT_FLOAT_EQ(trim(), -4.0f);
    manager.deleteCurrentPreset();

    EXPECT_FALSE(userFile.exists());
    EXPECT_EQ(manager.getBankRoot(2).getNumChildren(), 0);
    EXPECT_EQ(manager.currentPreset, manager.getDefaultPresetNode());
    EXPECT_FLOAT_EQ(trim(), 2.0f);
    EXPECT_FALSE(folders.filesXml().loadFileAsString().contains("Mine.preset"));

    manager.currentPreset = {};
    manager.deleteCurrentPreset();
    EXPECT_TRUE(defaultFile.existsAsFile());
}

TEST_F(PresetOperationsTest, DeletePlaceholderEndsWithANewPlaceholder)
{
    auto& manager = start();
    const auto placeholderFile = folders.user().getChildFile("Unnamed.preset");
    PresetFolders::writePreset(placeholderFile);
    const auto before = manager.currentPreset;

    manager.deleteCurrentPreset();

    EXPECT_FALSE(placeholderFile.exists());
    EXPECT_NE(manager.currentPreset, before);
    EXPECT_EQ(childNames(manager.getBankRoot(2)), juce::StringArray("Unnamed.preset"));
    EXPECT_EQ(manager.currentPreset, manager.getBankRoot(2).getChild(0));
}

TEST_F(PresetOperationsTest, SelectingAFolderLoadsNothing)
{
    PresetFolders::writePreset(folders.user().getChildFile("Old.preset").getChildFile("Inner.preset"));
    auto& manager = start();
    const auto folder = manager.getBankRoot(2).getChild(0);
    ASSERT_TRUE(folder.hasType("presets"));

    manager.setNewPresetName("x");
    manager.selectPreset(folder);

    EXPECT_EQ(manager.currentPreset, folder);
    EXPECT_FALSE(manager.pendingPreset.isValid());
    EXPECT_NEAR(trim(), trimDefault, 1e-5f);
    EXPECT_FALSE(manager.stateRestored.load());
}

TEST_F(PresetOperationsTest, LoadPresetFileWithBadFiles)
{
    auto& manager = start();
    const auto good = PresetFolders::writePreset(folders.getRoot().getChildFile("Good.preset"), "TRIM", 3.0f);
    juce::MemoryBlock goodBytes;
    good.loadFileAsData(goodBytes);

    struct Case
    {
        const char* name;
        juce::MemoryBlock content;
        bool pathSet;
    };
    const char zeroFirst[] = {0, 'x', 'y'};
    const Case cases[] = {
        {"Missing.preset", {}, false},
        {"Folder.preset", {}, false},
        {"Empty.preset", {}, true},
        {"Zero.preset", juce::MemoryBlock(zeroFirst, sizeof(zeroFirst)), true},
        {"Short.preset", juce::MemoryBlock(goodBytes.getData(), 12), true},
        {"Text.preset", juce::MemoryBlock("not a preset", 12), true},
    };
    folders.getRoot().getChildFile("Folder.preset").createDirectory();

    for (const auto& c : cases)
    {
        const auto file = folders.getRoot().getChildFile(c.name);
        if (juce::String(c.name) != "Missing.preset" && juce::String(c.name) != "Folder.preset")
            PresetFolders::writeFile(file, c.content);
        processor->valueTreeState.state.setProperty("path", "before", nullptr);
        setTrim(-5.0f);

        manager.loadPresetFile(file);

        EXPECT_EQ(statePath(), c.pathSet ? file.getFullPathName() : juce::String("before")) << c.name;
        if (juce::String(c.name) != "Short.preset" && juce::String(c.name) != "Text.preset")
        {
            EXPECT_FLOAT_EQ(trim(), -5.0f) << c.name;
        }
    }

    const auto current = manager.currentPreset;
    manager.stateRestored = false;
    manager.loadPresetFile(good);
    EXPECT_FLOAT_EQ(trim(), 3.0f);
    EXPECT_EQ(statePath(), good.getFullPathName());
    EXPECT_TRUE(manager.stateRestored.load());
    EXPECT_EQ(manager.currentPreset, current);
}

TEST_F(PresetOperationsTest, CopyStateToSlotsFillsBothWithTheLiveState)
{
    auto& manager = start();
    setTrim(1.25f);
    manager.activeSlot = 1;
    manager.copyStateToSlots();

    EXPECT_FLOAT_EQ(trimIn(manager.slotA), 1.25f);
    EXPECT_EQ(manager.slotA, manager.slotB);
    EXPECT_EQ(manager.activeSlot, 1);
}

TEST_F(PresetOperationsTest, SelectingANodeWhoseFileVanishedLoadsNothing)
{
    const auto file = PresetFolders::writePreset(folders.user().getChildFile("Gone.preset"), "TRIM", 2.0f);
    auto& manager = start();
    const auto node = manager.getBankRoot(2).getChild(0);
    file.deleteFile();

    manager.selectPreset(node);

    EXPECT_EQ(manager.currentPreset, node);
    EXPECT_NEAR(trim(), trimDefault, 1e-5f);
    EXPECT_TRUE(statePath().isEmpty());
}

TEST_F(PresetOperationsTest, DestroyingTheProcessorLeavesTheDiskAlone)
{
    PresetFolders::writePreset(folders.user().getChildFile("Mine.preset"));
    auto& manager = start();
    manager.setNewPresetName("Pending");
    const auto before = folders.filesXml().getLastModificationTime();
    const auto text = folders.filesXml().loadFileAsString();

    processor.reset();

    EXPECT_EQ(folders.filesXml().loadFileAsString(), text);
    EXPECT_EQ(folders.filesXml().getLastModificationTime(), before);
    EXPECT_EQ(folders.user().findChildFiles(juce::File::findFilesAndDirectories, true).size(), 1);
}
