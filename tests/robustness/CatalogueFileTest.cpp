#include "kit/PresetManager.h"
#include "support/TemporaryFolder.h"
#include "support/TestProcessor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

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
        // Overlong forms that the reader takes for '<' and '?'.
        "<Files>\xc0\xbc?x?>text</Files>",
        "<Files><\xc0\xbfx?>text</Files>",
    };
    for (const auto* document : documents)
    {
        TemporaryFolder folder;
        const auto filesXml = TestProcessor::commonFolderIn(folder.getFolder()).getChildFile("files.xml");
        filesXml.getParentDirectory().createDirectory();
        // As bytes: text from a char pointer would be read as Latin-1 and written as well-formed UTF-8.
        filesXml.replaceWithData(document, std::strlen(document));

        TestProcessor processor(folder.getFolder());
        const auto& catalogue = processor.presetManager->catalogue;
        EXPECT_TRUE(catalogue.hasType("Files")) << document;
        EXPECT_EQ(catalogue.getNumChildren(), 3) << document;
        const auto rewritten = filesXml.loadFileAsString();
        EXPECT_EQ(rewritten.indexOf("<?"), rewritten.lastIndexOf("<?")) << rewritten; // the declaration only
    }
}

// JUCE's directory iterator read past the end of a file name that is not valid UTF-8 (a name copied from
// another system), while the plug-in scanned its banks. JUCE's own check lets overlong forms through, and
// its strings read them as other characters: "..\xc0\xaf" as "../", so a name led out of its bank. Such
// entries are left out of the catalogue; well-formed names up to each range's edge stay.
// Windows names are UTF-16 and cannot be made of such bytes.
#ifndef _WIN32
TEST(CatalogueFileTest, NamesThatAreNotUtf8AreLeftOutOfTheScan)
{
    struct Entry
    {
        const char* name;
        const char* what;
    };
    const Entry entries[] = {
        {"Sub\xe5/", "a folder: a lead byte without its continuation"},
        {"x\xf0", "a sequence cut short at the end"},
        {"Cr\xe8me.preset", "Latin-1"},
        {"\xf7.preset", "a lead byte of no sequence"},
        {"..\xc0\xafoutside.preset", "an overlong '/' climbing out of the bank"},
        {"x.preset\xc0\x80.preset", "an overlong NUL: read as text, the name ends early"},
        {"Sub\xe0\x80\xafinner.preset", "a three-byte overlong '/'"},
        {"\xf0\x80\x80\xaf.preset", "a four-byte overlong '/'"},
        {"\xed\xa0\x80.preset", "an encoded surrogate"},
        {"\xf4\x90\x80\x80.preset", "a value above U+10FFFF"},
        // Just outside each accepted range.
        {"\xc1\xbf.preset", "a C1 lead: the overlong form of U+007F"},
        {"\xe0\x9f\xbf.preset", "E0 followed by 9F: the overlong form of U+07FF"},
        {"\xf0\x8f\xbf\xbf.preset", "F0 followed by 8F: the overlong form of U+FFFF"},
        {"\xf5\x80\x80\x80.preset", "an F5 lead"},
        {"Sub\xe1\x80x/", "a folder: a third byte that is no continuation"},
        {"Sub\xf1\x80\x80x/", "a folder: a fourth byte that is no continuation"},
        // Lead bytes where a continuation belongs: their top bit is set as well.
        {"Sub\xe1\x80\xc3x/", "a folder: a third byte in C0..FF"},
        {"Sub\xf1\x80\x80\xc3x/", "a folder: a fourth byte in C0..FF"},
    };
    // U+0080, U+07FF, U+0800, U+D7FF, U+E000, U+FFFF, U+10000 and U+10FFFF.
    const char* const kept[] = {"ok.preset",           "\xc2\x80.preset",         "\xdf\xbf.preset",
                                "\xe0\xa0\x80.preset", "\xed\x9f\xbf.preset",     "\xee\x80\x80.preset",
                                "\xef\xbf\xbf.preset", "\xf0\x90\x80\x80.preset", "\xf4\x8f\xbf\xbf.preset"};
    for (const auto& entry : entries)
    {
        SCOPED_TRACE(entry.what);
        TemporaryFolder folder;
        const auto userFolder = TestProcessor::userPresetFolderIn(folder.getFolder());
        const std::filesystem::path user(userFolder.getFullPathName().toStdString());
        std::filesystem::create_directories(user / "Sub");
        for (const auto* name : kept)
            std::ofstream(user / name) << "x";
        // What a name read wrongly would lead to.
        std::ofstream(user / "Sub" / "inner.preset") << "x";
        std::ofstream(user.parent_path() / "outside.preset") << "x";

        const std::string entryName(entry.name);
        if (entryName.back() == '/')
            std::filesystem::create_directories(user / entryName);
        std::ofstream(entryName.back() == '/' ? user / entryName / "inner.preset" : user / entryName) << "x";

        TestProcessor processor(folder.getFolder());
        juce::StringArray listed;
        for (const auto& child : processor.presetManager->getBankRoot(2))
        {
            const auto childName = child["name"].toString();
            listed.add(childName);
            if (child.hasType("preset"))
            {
                EXPECT_EQ(child["path"].toString(), userFolder.getChildFile(childName).getFullPathName());
            }
        }
        listed.sort(false);
        juce::StringArray expected("Sub");
        for (const auto* name : kept)
            expected.add(juce::String::fromUTF8(name));
        expected.sort(false);
        EXPECT_EQ(listed.joinIntoString(" | "), expected.joinIntoString(" | "));
    }
}
#endif
