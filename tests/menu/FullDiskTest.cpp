#include "menu/MenuFixture.h"
#include "support/TemporaryFolder.h"

namespace
{
// Fills the small disk that the program runs with (tests/support/run-on-small-disk.sh) with one file.
class DiskFiller
{
public:
    DiskFiller() : file(TemporaryFolder::smallDisk().getChildFile("filler")) {}
    ~DiskFiller() { empty(); }

    // Writes until the disk refuses, then gives back the last whole pages until at most the given number of
    // bytes is free.
    void fill(juce::int64 bytesLeft)
    {
        {
            juce::FileOutputStream stream(file);
            const juce::HeapBlock<char> chunk(page, true);
            while (stream.write(chunk, page))
            {
            }
        }
        const auto full = file.getSize() / page * page;
        juce::FileOutputStream stream(file);
        stream.setPosition(juce::jmax(juce::int64(0), full - bytesLeft / page * page));
        stream.truncate();
    }

    void empty() { file.deleteFile(); }

    static juce::int64 bytesFree() { return TemporaryFolder::smallDisk().getBytesFreeOnVolume(); }

private:
    static constexpr int page = 4096;
    juce::File file;
};

// The example catalogue on a small disk of its own, which each test fills.
class FullDiskTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        if (TemporaryFolder::smallDisk() == juce::File())
            GTEST_SKIP()
                << "needs a small file system of its own: runs under tests/support/run-on-small-disk.sh";
        MenuFixture::SetUp();
    }

    // Every file below the test's folder with its bytes.
    std::map<juce::String, juce::MemoryBlock> files() const
    {
        std::map<juce::String, juce::MemoryBlock> content;
        for (const auto& file : folder.getFolder().findChildFiles(juce::File::findFiles, true))
            file.loadFileAsData(content[file.getFullPathName()]);
        return content;
    }

    DiskFiller filler;
};

// A catalogue larger than the space left would be written short: files.xml keeps its bytes instead.
TEST_F(FullDiskTest, CatalogueFileIsWrittenWholeOrNotAtAll)
{
    const auto catalogueFile = manager().commonFolder.getChildFile("files.xml");
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(user()
                        .getChildFile("A preset with a long name to make the catalogue long " +
                                      juce::String(i) + ".preset")
                        .create());
    filler.fill(4096);
    const auto before = files();
    ASSERT_GT(DiskFiller::bytesFree(), 0);

    manager().loadCatalogue();
    const auto written = manager().catalogue.createXml()->toString();
    ASSERT_GT(written.getNumBytesAsUTF8(), static_cast<size_t>(DiskFiller::bytesFree()));
    EXPECT_EQ(files(), before);

    filler.empty();
    manager().loadCatalogue();
    EXPECT_EQ(catalogueFile.loadFileAsString(), written);
}
} // namespace
