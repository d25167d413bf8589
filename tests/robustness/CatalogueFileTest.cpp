#include "kit/PresetManager.h"
#include "support/TemporaryFolder.h"
#include "support/TestProcessor.h"

#include <gtest/gtest.h>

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
