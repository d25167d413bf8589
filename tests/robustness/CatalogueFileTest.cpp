#include "kit/PresetManager.h"
#include "support/TemporaryFolder.h"
#include "support/TestProcessor.h"

#include <gtest/gtest.h>

// JUCE's XML reader looped for good on a processing instruction followed by text inside an element, so
// such a "files.xml" froze the host while the plug-in started. It now counts as unreadable.
TEST(CatalogueFileTest, AProcessingInstructionInsideTheCatalogueIsUnreadable)
{
    const char* const documents[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Files><?x?>text</Files>",
        "<Files>\n  <Factory><?pi data?> a</Factory>\n</Files>",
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
