#include "kit/PresetManager.h"
#include "support/TemporaryFolder.h"
#include "support/TestProcessor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

// JUCE's XML reader looped for good on a processing instruction followed by text inside an element, so
// such a "files.xml" froze the host while the plug-in started, and it read past the end of the text on
// malformed UTF-8. Such files now count as unreadable.
TEST(CatalogueFileTest, FilesTheXmlReaderCannotHandleAreUnreadable)
{
    const char* const documents[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Files><?x?>text</Files>",
        "<Files>\n  <Factory><?pi data?> a</Factory>\n</Files>",
        "<Files>\n  <User>a\xf5\xc8/Files>\r\n",
        "<Files>text\xf0",
        "<?xml\xfe version=\"1.0\"?>\n<Files>\r\xff\xff\xff\x0f</x>\xe5\xe5\xe5\xf7\xf7\xf7\xf7",
    };
    for (const auto* document : documents)
    {
        TemporaryFolder folder;
        const auto filesXml = TestProcessor::commonFolderIn(folder.getFolder()).getChildFile("files.xml");
        filesXml.getParentDirectory().createDirectory();
        filesXml.replaceWithText(document);

        TestProcessor processor(folder.getFolder());
        const auto& catalogue = processor.presetManager->catalogue;
        EXPECT_TRUE(catalogue.hasType("Files")) << document;
        EXPECT_EQ(catalogue.getNumChildren(), 3) << document;
        const auto rewritten = filesXml.loadFileAsString();
        EXPECT_EQ(rewritten.indexOf("<?"), rewritten.lastIndexOf("<?")) << rewritten; // the declaration only
    }
}

// JUCE's directory iterator read past the end of a file name that is not valid UTF-8 (a name copied from
// another system), while the plug-in scanned its banks. Such entries are left out of the catalogue.
// Windows names are UTF-16 and cannot be made of such bytes.
#ifndef _WIN32
TEST(CatalogueFileTest, NamesThatAreNotUtf8AreLeftOutOfTheScan)
{
    TemporaryFolder folder;
    const std::filesystem::path user(
        TestProcessor::userPresetFolderIn(folder.getFolder()).getFullPathName().toStdString());
    std::filesystem::create_directories(user / "Sub\xe5");
    for (const auto* name : {"ok.preset", "x\xf0", "Cr\xe8me.preset", "\xf7.preset"})
        std::ofstream(user / name) << "x";

    TestProcessor processor(folder.getFolder());
    const auto userRoot = processor.presetManager->getBankRoot(2);
    ASSERT_EQ(userRoot.getNumChildren(), 1);
    EXPECT_EQ(userRoot.getChild(0)["name"].toString(), "ok.preset");
}
#endif
