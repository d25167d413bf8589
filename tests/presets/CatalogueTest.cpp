/*
 * Tests how the preset manager builds its catalogue. The catalogue is a Files tree holding
 * Factory, Artists and User banks scanned from disk, and it is written as files.xml text into the
 * common folder. Each fixture test prepares a PresetFolders layout before calling start(), because
 * building the processor is what scans the folders and writes the file. The helpers build the
 * exact expected XML text, with CRLF line ends and two spaces of indent per level, so whole-file
 * string comparisons check the format as well as the content. Further cases cover ordering, the
 * default preset, broken or blocked files, folder links and concurrent starts.
 */
#include "kit/PresetManager.h"
#include "kit/PresetNameComparator.h"
#include "presets/PresetFolders.h"
#include "support/Platform.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
// Fixture that owns one temporary folder layout; the processor is built only on demand, so each
// test can write its files before the scan.
class CatalogueTest : public ::testing::Test
{
protected:
    PresetFolders folders;

    // Builds the processor, which scans the banks and writes files.xml, and returns its preset
    // manager. The returned reference is valid only while processor is not replaced.
    tarnwick::PresetManager& start()
    {
        processor = folders.makeProcessor();
        return *processor->presetManager;
    }

    std::unique_ptr<TestProcessor> processor;
};

// Minimal preset node carrying just a name, which is all the comparator cases here supply.
juce::ValueTree named(const juce::String& name)
{
    return juce::ValueTree("preset").setProperty("name", name, nullptr);
}

// Expected text of one bank element at indent 2, with its presets root at indent 4. An empty bank
// gives the self-closing form, so bankXml("User", {}) yields three lines, the middle one being
// <presets name="User"/>.
juce::String bankXml(const juce::String& bank, const juce::String& content)
{
    if (content.isEmpty())
        return "  <" + bank + ">\r\n    <presets name=\"" + bank + "\"/>\r\n  </" + bank + ">\r\n";
    return "  <" + bank + ">\r\n    <presets name=\"" + bank + "\">\r\n" + content +
           "    </presets>\r\n  </" + bank + ">\r\n";
}

// Whole expected files.xml: the declaration, a blank line, then the three banks, always in
// Factory, Artists, User order.
juce::String filesXml(const juce::String& factory, const juce::String& artists, const juce::String& user)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<Files>\r\n" + bankXml("Factory", factory) +
           bankXml("Artists", artists) + bankXml("User", user) + "</Files>\r\n";
}

// One self-closing preset line indented by depth * 2 spaces. Depth 3 (six spaces) is a preset
// directly in a bank root, and depth 4 is one folder deeper. Name and path are inserted unescaped,
// so this fits only names without XML special characters.
juce::String presetXml(const juce::File& file, int depth)
{
    const auto indent = juce::String::repeatedString(" ", depth * 2);
    return indent + "<preset name=\"" + file.getFileName() + "\" path=\"" + file.getFullPathName() +
           "\"/>\r\n";
}
} // namespace

TEST(PresetNameComparatorTest, OrdersNaturallyIgnoringSpacesAndCase)
{
    struct Case
    {
        const char* first;
        const char* second;
        int sign;
    };
    // Expected sign of compare(first, second). Digits compare by value, so 9 sorts before 10. A
    // name that is a prefix of another sorts first. Spaces and case are ignored, so "Deep Bass"
    // ties with "deepbass", but a tab counts as a character.
    const Case cases[] = {
        {"Preset 9.preset", "Preset 10.preset", -1},
        {"Bass", "Bass Lead.preset", -1},
        {"Acoustic.preset", "Bass", -1},
        {"Deep Bass.preset", "deepbass.preset", 0},
        {"ROCK.preset", "rock.preset", 0},
        {"A\tB.preset", "AB.preset", -1},
        {"", "A.preset", -1},
        {"Zeta.preset", "alpha.preset", 1},
    };
    tarnwick::PresetNameComparator comparator;
    for (const auto& c : cases)
    {
        const auto result = comparator.compareElements(named(c.first), named(c.second));
        // Only the sign is checked; any magnitude is folded into -1, 0 or 1.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.first << " / " << c.second;
    }
    // A node with no name property ties with one whose name is empty.
    EXPECT_EQ(comparator.compareElements(juce::ValueTree("preset"), named("")), 0);
}

TEST_F(CatalogueTest, MissingFoldersAreCreatedAndAnEmptyCatalogueIsWritten)
{
    auto& manager = start();

    EXPECT_TRUE(folders.factory().isDirectory());
    EXPECT_TRUE(folders.artists().isDirectory());
    EXPECT_TRUE(folders.user().isDirectory());
    // With no presets, every bank is written in the empty self-closing form.
    EXPECT_EQ(folders.filesXml().loadFileAsString(), filesXml({}, {}, {}));
    // Index 0 is the common folder and 1 to 3 are the banks; any index outside 0..3 gives a
    // default File.
    EXPECT_EQ(manager.getFolder(0), folders.common());
    EXPECT_EQ(manager.getFolder(1), folders.factory());
    EXPECT_EQ(manager.getFolder(2), folders.artists());
    EXPECT_EQ(manager.getFolder(3), folders.user());
    EXPECT_EQ(manager.getFolder(4), juce::File());
    EXPECT_EQ(manager.getFolder(-1), juce::File());

    // Each bank element wraps exactly one presets root named after the bank; this root is what
    // getBankRoot returns.
    ASSERT_TRUE(manager.catalogue.hasType("Files"));
    ASSERT_EQ(manager.catalogue.getNumChildren(), 3);
    const char* banks[] = {"Factory", "Artists", "User"};
    for (int i = 0; i < 3; ++i)
    {
        const auto bank = manager.catalogue.getChild(i);
        EXPECT_TRUE(bank.hasType(banks[i]));
        ASSERT_EQ(bank.getNumChildren(), 1);
        EXPECT_TRUE(bank.getChild(0).hasType("presets"));
        EXPECT_EQ(bank.getChild(0).getProperty("name").toString(), banks[i]);
    }
}

TEST_F(CatalogueTest, FilesXmlHasTheFrameworksTextFormat)
{
    // Written before start() so that the first scan sees them; the default preset is expected
    // first in Factory even though Acoustic sorts before it.
    const auto defaultPreset =
        PresetFolders::writePreset(folders.factory().getChildFile("TIVEX AC GTR.preset"));
    const auto acoustic = PresetFolders::writePreset(folders.factory().getChildFile("Acoustic.preset"));
    const auto deep =
        PresetFolders::writePreset(folders.artists().getChildFile("Live").getChildFile("Deep.preset"));
    const auto longName = PresetFolders::writePreset(
        folders.user().getChildFile("A preset name that is long enough to wrap the line.preset"));
    // Windows names cannot hold a double quote.
#ifdef _WIN32
    const juce::String quotedName = "Tom & 'Jerry'.preset", quotedXmlName = "Tom &amp; 'Jerry'.preset";
#else
    const juce::String quotedName = "Tom & \"Jerry\".preset",
                       quotedXmlName = "Tom &amp; &quot;Jerry&quot;.preset";
#endif
    const auto quoted = PresetFolders::writePreset(folders.user().getChildFile(quotedName));
    start();

    // A preset line that would grow too long wraps: the path attribute moves to the next line,
    // indented by thirteen spaces plus the space before path.
    const auto longLine = "      <preset name=\"" + longName.getFileName() + "\"\r\n" +
                          juce::String::repeatedString(" ", 13) + " path=\"" + longName.getFullPathName() +
                          "\"/>\r\n";
    // Ampersands and quotes are escaped in both attributes. The path is escaped & first, so the
    // &quot; entities are not escaped a second time.
    const auto quotedLine = "      <preset name=\"" + quotedXmlName + "\" path=\"" +
                            quoted.getFullPathName().replace("&", "&amp;").replace("\"", "&quot;") +
                            "\"/>\r\n";
    // Live is a nested presets element, with its preset one level deeper (depth 4) than the
    // Factory presets (depth 3).
    const auto expected =
        filesXml(presetXml(defaultPreset, 3) + presetXml(acoustic, 3),
                 "      <presets name=\"Live\">\r\n" + presetXml(deep, 4) + "      </presets>\r\n",
                 longLine + quotedLine);
    EXPECT_EQ(folders.filesXml().loadFileAsString(), expected);
}

TEST_F(CatalogueTest, ScanTakesPresetFilesInAnyCaseAndFoldersNamedLikePresets)
{
    // Only names ending in .preset count, in any case. A leading dot does not hide a file, while
    // backups, other extensions and files.xml are left out.
    for (const char* name : {"Lead.PRESET", "Lead.preset.bak", "Lead.txt", "Lead.xml", "files.xml",
                             ".Mix.preset", "Plain.preset"})
        PresetFolders::writePreset(folders.user().getChildFile(name));
    // A folder whose own name ends in .preset is still scanned as a folder, not taken as a preset.
    PresetFolders::writePreset(folders.user().getChildFile("Old.preset").getChildFile("Inner.preset"));
    auto& manager = start();

    const auto root = manager.getBankRoot(2);
    // The names are listed in catalogue order; ".Mix.preset" sorts before the letters.
    EXPECT_EQ(childNames(root),
              juce::StringArray(".Mix.preset", "Lead.PRESET", "Old.preset", "Plain.preset"));

    const auto folder = root.getChildWithProperty("name", "Old.preset");
    EXPECT_TRUE(folder.hasType("presets"));
    EXPECT_EQ(childNames(folder), juce::StringArray("Inner.preset"));

    const auto lead = root.getChildWithProperty("name", "Lead.PRESET");
    EXPECT_TRUE(lead.hasType("preset"));
    // The node stores the path with the name's original case.
    EXPECT_EQ(lead.getProperty("path").toString(),
              folders.user().getChildFile("Lead.PRESET").getFullPathName());
}

TEST_F(CatalogueTest, FoldersAndPresetsInterleaveInNaturalOrder)
{
    for (const char* name : {"Preset 10.preset", "Preset 9.preset", "Bass Lead.preset", "Acoustic.preset",
                             "Deep Bass.preset", "deepbass.preset"})
        PresetFolders::writePreset(folders.user().getChildFile(name));
    // The Bass folder interleaves with the presets by name and sorts ahead of "Bass Lead.preset"
    // because it is a prefix of that name.
    PresetFolders::writePreset(folders.user().getChildFile("Bass").getChildFile("Sub.preset"));
    auto& manager = start();

    auto names = childNames(manager.getBankRoot(2));
    ASSERT_EQ(names.size(), 7);
    // The two deep bass presets compare equal: either order is right.
    juce::StringArray deep(names[3], names[4]);
    deep.sort(false);
    EXPECT_EQ(deep, juce::StringArray("Deep Bass.preset", "deepbass.preset"));
    // With the tied pair at positions 3 and 4 removed, the rest must follow natural order, with 9
    // before 10.
    names.removeRange(3, 2);
    EXPECT_EQ(names, juce::StringArray("Acoustic.preset", "Bass", "Bass Lead.preset", "Preset 9.preset",
                                       "Preset 10.preset"));
}

TEST_F(CatalogueTest, DefaultPresetStandsFirstOnlyWhenNamedExactlyInTheBankRoot)
{
    struct Case
    {
        const char* defaultFile;
        juce::StringArray expected;
        bool found;
    };
    // The default preset stands first only when its case matches exactly and it lies directly in
    // the Factory root. Otherwise it sorts like any other name and getDefaultPresetNode is
    // invalid.
    const Case cases[] = {
        {"TIVEX AC GTR.preset", {"TIVEX AC GTR.preset", "Acoustic.preset", "Zeta.preset"}, true},
        {"Tivex AC GTR.preset", {"Acoustic.preset", "Tivex AC GTR.preset", "Zeta.preset"}, false},
        {"Sub/TIVEX AC GTR.preset", {"Acoustic.preset", "Sub", "Zeta.preset"}, false},
    };
    for (const auto& c : cases)
    {
        // Fresh folders for each case, so no case sees another case's files.
        PresetFolders caseFolders;
        for (const char* name : {"Zeta.preset", "Acoustic.preset"})
            PresetFolders::writePreset(caseFolders.factory().getChildFile(name));
        PresetFolders::writePreset(caseFolders.factory().getChildFile(c.defaultFile));
        auto caseProcessor = caseFolders.makeProcessor();
        auto& manager = *caseProcessor->presetManager;

        EXPECT_EQ(childNames(manager.getBankRoot(0)), c.expected) << c.defaultFile;
        EXPECT_EQ(manager.getDefaultPresetNode().isValid(), c.found) << c.defaultFile;
        if (c.found)
        {
            EXPECT_EQ(manager.getDefaultPresetNode(), manager.getBankRoot(0).getChild(0));
        }
    }
}

TEST_F(CatalogueTest, StaleEmptyOrBrokenFilesXmlIsRebuiltFromDisk)
{
    // Contents that name a file no longer on disk, that are empty, that are cut off, or that have
    // the wrong root element. In every case the file must be replaced by one built from the real
    // folders.
    const char* contents[] = {
        "<?xml version=\"1.0\"?><Files><Factory><presets name=\"Factory\"><preset name=\"Gone.preset\" "
        "path=\"/nowhere/Gone.preset\"/></presets></Factory></Files>",
        "",
        "<Files><Factory",
        "\x01\x02garbage\xff\xfe",
        "<Other a=\"1\"/>",
    };
    for (const char* content : contents)
    {
        PresetFolders caseFolders;
        const auto added = PresetFolders::writePreset(caseFolders.artists().getChildFile("Added.preset"));
        // The bad file is written before the processor exists, so the start has to read it and
        // reject it.
        PresetFolders::writeFile(caseFolders.filesXml(), juce::MemoryBlock(content, std::strlen(content)));
        auto caseProcessor = caseFolders.makeProcessor();
        auto& manager = *caseProcessor->presetManager;

        EXPECT_EQ(caseFolders.filesXml().loadFileAsString(), filesXml({}, presetXml(added, 3), {}))
            << content;
        EXPECT_TRUE(manager.catalogue.hasType("Files"));
        // Nothing from the bad file survives on the catalogue root, not even attributes.
        EXPECT_EQ(manager.catalogue.getNumProperties(), 0);
        EXPECT_EQ(childNames(manager.getBankRoot(1)), juce::StringArray("Added.preset"));
        EXPECT_EQ(manager.getBankRoot(0).getNumChildren(), 0);
    }
}

TEST_F(CatalogueTest, UnwritableCommonFolderFailsSilently)
{
    // A plain file where the common folder's parent should be: nothing can be created below it.
    folders.getRoot().getChildFile("common").replaceWithText("not a folder");
    const auto user = PresetFolders::writePreset(folders.user().getChildFile("Mine.preset"));
    auto& manager = start();

    // Creating the common folder failed, and the plain file in its place was not overwritten.
    EXPECT_FALSE(folders.common().exists());
    EXPECT_EQ(folders.getRoot().getChildFile("common").loadFileAsString(), "not a folder");
    // The catalogue is still built in memory from the banks, and the only User preset becomes
    // current.
    ASSERT_EQ(manager.catalogue.getNumChildren(), 3);
    EXPECT_EQ(manager.getBankRoot(0).getProperty("name").toString(), "Factory");
    EXPECT_EQ(manager.getBankRoot(0).getNumChildren(), 0);
    EXPECT_EQ(childNames(manager.getBankRoot(2)), juce::StringArray("Mine.preset"));
    EXPECT_EQ(manager.currentPreset.getProperty("path").toString(), user.getFullPathName());

    // Saving into the User bank still works without a common folder.
    manager.setNewPresetName("Second");
    manager.saveCurrentPreset();
    EXPECT_TRUE(folders.user().getChildFile("Second.preset").existsAsFile());
}

// Empty or not: unless stopped, the framework's replacement of the file takes an empty folder of that name,
// and under Wine one with content too.
TEST_F(CatalogueTest, FolderNamedFilesXmlIsLeftAlone)
{
    // Runs once with an empty folder and once with a non-empty folder in place of files.xml; the
    // start must neither remove nor empty either one.
    for (const bool empty : {true, false})
    {
        PresetFolders caseFolders;
        caseFolders.filesXml().createDirectory();
        if (!empty)
            caseFolders.filesXml().getChildFile("inside.txt").create();
        PresetFolders::writePreset(caseFolders.user().getChildFile("Mine.preset"));
        auto caseProcessor = caseFolders.makeProcessor();
        auto& manager = *caseProcessor->presetManager;

        EXPECT_TRUE(caseFolders.filesXml().isDirectory()) << "empty: " << empty;
        EXPECT_EQ(caseFolders.filesXml().getNumberOfChildFiles(juce::File::findFilesAndDirectories),
                  empty ? 0 : 1)
            << "empty: " << empty;
        EXPECT_EQ(childNames(manager.getBankRoot(2)), juce::StringArray("Mine.preset")) << "empty: " << empty;
    }
}

#ifndef _WIN32 // POSIX permissions
TEST_F(CatalogueTest, ReadOnlyCommonFolderKeepsThePreviousFile)
{
    // Root is not bound by permission bits, so the read-only folder would not block the write.
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind root: BrantivexPresetTestsUnprivileged runs this as nobody";

    folders.common().createDirectory();
    folders.filesXml().replaceWithText("previous");
    const auto preset = PresetFolders::writePreset(folders.factory().getChildFile("Clean.preset"));
    // The folder is read-only only around start(), then restored so that the temporary folder can
    // be deleted.
    folders.common().setReadOnly(true, false);
    auto& manager = start();
    folders.common().setReadOnly(false, false);

    // The write of files.xml failed and left the old text, yet the in-memory catalogue still
    // matches the disk.
    EXPECT_EQ(folders.filesXml().loadFileAsString(), "previous");
    EXPECT_EQ(childNames(manager.getBankRoot(0)), juce::StringArray("Clean.preset"));
}

TEST_F(CatalogueTest, UnreadableFolderGivesAnEmptyNode)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind root: BrantivexPresetTestsUnprivileged runs this as nobody";

    const auto locked = folders.user().getChildFile("Locked");
    PresetFolders::writePreset(locked.getChildFile("Hidden.preset"));
    PresetFolders::writePreset(folders.user().getChildFile("Open.preset"));
    // Mode 0 makes Locked unreadable during the scan; it is restored afterwards for cleanup.
    chmod(locked.getFullPathName().toRawUTF8(), 0);
    auto& manager = start();
    chmod(locked.getFullPathName().toRawUTF8(), 0755);

    // The unreadable folder still appears as a node, sorted by name, but with no children.
    EXPECT_EQ(childNames(manager.getBankRoot(2)), juce::StringArray("Locked", "Open.preset"));
    EXPECT_EQ(manager.getBankRoot(2).getChild(0).getNumChildren(), 0);
}
#endif

TEST_F(CatalogueTest, NodesHeldAcrossALoadLeaveTheCatalogue)
{
    const auto file =
        PresetFolders::writePreset(folders.artists().getChildFile("Live").getChildFile("Deep.preset"));
    auto& manager = start();
    // Deep.preset sits in Artists/Live, two levels below the bank root.
    const auto held = manager.getBankRoot(1).getChild(0).getChild(0);
    ASSERT_EQ(manager.getBankIndex(held), 1);

    // Reloading builds a new tree; nodes held from the old tree are not moved into it.
    manager.loadCatalogue();

    // held keeps its properties but is detached, so it has no bank.
    EXPECT_EQ(manager.getBankIndex(held), -1);
    EXPECT_EQ(held.getProperty("name").toString(), "Deep.preset");
    EXPECT_EQ(held.getProperty("path").toString(), file.getFullPathName());
    // A lookup by path finds the new node, which is a different ValueTree from held.
    EXPECT_FALSE(manager.findPresetByPath(manager.catalogue, file.getFullPathName()) == held);
    EXPECT_TRUE(manager.findPresetByPath(manager.catalogue, file.getFullPathName()).isValid());
}

#ifndef _WIN32 // symbolic links need extra rights on Windows
namespace
{
// A folder node's children as "name" or "name[children]", separated by spaces; on the way, checks that
// each preset's path is the path of its folder node with its name joined.
juce::String describe(const juce::ValueTree& folder, const juce::String& path)
{
    // Recurses into folder nodes, so a nested result reads like Shared[Extra.preset
    // Inner[Deeper.preset]]. The path check is reported as a test expectation, not through the
    // return value.
    juce::StringArray parts;
    for (const auto& child : folder)
    {
        const auto name = child.getProperty("name").toString();
        // Paths are joined with a forward slash, which matches the non-Windows build this helper
        // is limited to.
        const auto childPath = path + "/" + name;
        if (child.hasType("preset"))
        {
            EXPECT_EQ(child.getProperty("path").toString(), childPath);
            parts.add(name);
        }
        else
        {
            parts.add(name + "[" + describe(child, childPath) + "]");
        }
    }
    return parts.joinIntoString(" ");
}
} // namespace

// Paths are relative to the folder that holds the User bank; "Us" there is a text prefix of "User", and
// "Caf\xe9" is a name that is not UTF-8. A row with more than one loop would, without the loop guard,
// branch at every level instead of ending where the system stops resolving links.
TEST(CatalogueLinkTest, ScanFollowsFolderLinksAndLeavesOutThoseLeadingBack)
{
    struct Link
    {
        const char* path;
        const char* target;
    };
    struct Case
    {
        const char* what;
        std::vector<const char*> presets;
        std::vector<Link> links;
        const char* expected; // the scan of the User bank, described
    };
    // Files and links are given relative to base. Links leading back into an ancestor or into the
    // folder that holds them are left out. Links to folders outside the banks are followed, with
    // inner loops cut. A link to an earlier sibling is listed again in full.
    const Case cases[] = {
        {"a link to an ancestor",
         {"User/Deep/Inner.preset"},
         {{"User/Deep/Back", "User"}},
         "Deep[Inner.preset]"},
        {"a link to the folder holding it",
         {"User/Deep/Inner.preset"},
         {{"User/Deep/Here", "User/Deep"}},
         "Deep[Inner.preset]"},
        {"a link to a folder above the bank", {"User/Mine.preset"}, {{"User/Up", "."}}, "Mine.preset"},
        {"a link to a folder outside the banks",
         {"elsewhere/Extra.preset", "elsewhere/Inner/Deeper.preset"},
         {{"User/Shared", "elsewhere"}},
         "Shared[Extra.preset Inner[Deeper.preset]]"},
        {"a link outside whose folder links to itself",
         {"elsewhere/Extra.preset"},
         {{"User/Shared", "elsewhere"}, {"elsewhere/Again", "elsewhere"}},
         "Shared[Extra.preset]"},
        {"a link outside whose sub-folder links to its parent",
         {"elsewhere/Extra.preset", "elsewhere/Inner/Deeper.preset"},
         {{"User/Shared", "elsewhere"}, {"elsewhere/Inner/Up", "elsewhere"}},
         "Shared[Extra.preset Inner[Deeper.preset]]"},
        {"a link to a folder whose path is a text prefix of the bank's",
         {"Us/Near.preset"},
         {{"User/Near", "Us"}},
         "Near[Near.preset]"},
        {"a link to an earlier sibling",
         {"User/A/One.preset"},
         {{"User/B", "User/A"}},
         "A[One.preset] B[One.preset]"},
        {"a plain name linking to a folder whose name is not UTF-8",
         {"Caf\xe9/Odd.preset"},
         {{"User/Cafe", "Caf\xe9"}},
         "Cafe[Odd.preset]"},
        {"a plain name linking to a folder whose name is not UTF-8 and that links to itself",
         {"Caf\xe9/Odd.preset"},
         {{"User/Cafe", "Caf\xe9"}, {"Caf\xe9/Again", "Caf\xe9"}},
         "Cafe[Odd.preset]"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Deleted without JUCE, which misreads names that are not UTF-8.
        TemporaryFolder folder;
        const auto user = TestProcessor::userPresetFolderIn(folder.getFolder());
        // base is the parent of the User bank folder, the root that every case path is relative
        // to.
        const std::filesystem::path base(user.getParentDirectory().getFullPathName().toStdString());
        std::filesystem::create_directories(base / "User");
        for (const auto* preset : c.presets)
        {
            std::filesystem::create_directories((base / preset).parent_path());
            std::ofstream(base / preset) << "x";
        }
        for (const auto& link : c.links)
        {
            std::error_code error;
            // Link targets are absolute, normalised paths below base, so "." resolves to base
            // itself.
            std::filesystem::create_directory_symlink((base / link.target).lexically_normal(),
                                                      base / link.path, error);
            ASSERT_FALSE(error) << link.path << ": " << error.message();
        }

        // The scan is called directly on the User folder, separately from the catalogue the
        // constructor built.
        TestProcessor processor(folder.getFolder());
        EXPECT_EQ(describe(processor.presetManager->scanFolder(user), user.getFullPathName()),
                  juce::String(c.expected));
    }
}
#endif

TEST_F(CatalogueTest, ProcessorsStartingTogetherLeaveAWellFormedFilesXml)
{
    juce::Array<juce::File> files;
    for (int i = 0; i < 20; ++i)
        files.add(
            PresetFolders::writePreset(folders.user().getChildFile("Preset " + juce::String(i) + ".preset")));
    // Expected text in natural order: Preset 0 through Preset 19 by number, the same order as
    // files.
    const auto expected = [&]
    {
        juce::String user;
        for (const auto& file : files)
            user << presetXml(file, 3);
        return filesXml({}, {}, user);
    }();

    std::vector<std::thread> threads;
    // Eight threads each build and drop three processors, so 24 starts race to rewrite files.xml.
    for (int i = 0; i < 8; ++i)
        threads.emplace_back(
            [this]
            {
                for (int round = 0; round < 3; ++round)
                    folders.makeProcessor();
            });
    for (auto& thread : threads)
        thread.join();

    // The final file must equal one complete write.
    EXPECT_EQ(folders.filesXml().loadFileAsString(), expected);
    // Only the common folder's direct entries are counted, without following links; temporary
    // files left by replacing files.xml must not remain.
    auto entries = folders.common().findChildFiles(juce::File::findFilesAndDirectories, false, "*",
                                                   juce::File::FollowSymlinks::no);
    // Wine's ReplaceFile leaves an empty rf*.tmp file behind when another writer got there first.
    if (runsUnderWine())
        entries.removeIf([](const juce::File& entry)
                         { return entry.getFileName().matchesWildcard("rf*.tmp", true); });
    EXPECT_EQ(entries.size(), 2) << "only files.xml and Presets";
}
