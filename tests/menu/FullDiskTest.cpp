#include "menu/MenuFixture.h"
#include "support/TemporaryFolder.h"

namespace
{
// Fills the small disk that the program runs with (tests/support/run-on-small-disk.sh) with one file.
class DiskFiller
{
public:
    DiskFiller() : file(TemporaryFolder::smallDisk().getChildFile("filler")) {}
    ~DiskFiller()
    {
        if (filled)
            empty();
    }

    // Writes until the disk refuses, then gives back the given number of bytes, in whole pages, at its end:
    // the space left on the small disk, whose pages the filler uses up exactly.
    void fill(juce::int64 bytesLeft)
    {
        filled = true;
        {
            juce::FileOutputStream stream(file);
            const juce::HeapBlock<char> chunk(page, true);
            while (stream.write(chunk, page))
            {
            }
        }
        juce::FileOutputStream stream(file);
        stream.setPosition(juce::jmax(juce::int64(0), file.getSize() - bytesLeft / page * page));
        stream.truncate();
    }

    void empty() { file.deleteFile(); }

private:
    static constexpr int page = 4096;
    juce::File file;
    bool filled = false;
};

// The save fixture's banks on a small disk of their own, which each test fills; elsewhere the tests skip.
class FullDiskTest : public SaveFixture
{
protected:
    void SetUp() override
    {
        if (TemporaryFolder::smallDisk() == juce::File())
            GTEST_SKIP()
                << "needs a small file system of its own: runs under tests/support/run-on-small-disk.sh";
        // Checked before anything is written there.
        if (const auto refusal = TemporaryFolder::smallDiskRefusal(); refusal.isNotEmpty())
            FAIL() << refusal;
        SaveFixture::SetUp();
    }

    DiskFiller filler;
};

// A catalogue larger than the space left would be written short: files.xml keeps its bytes instead. The
// catalogue is written as a host opens another instance of the plug-in.
TEST_F(FullDiskTest, CatalogueFileIsWrittenWholeOrNotAtAll)
{
    const auto catalogueFile = manager().commonFolder.getChildFile("files.xml");
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(user()
                        .getChildFile("A preset with a long name to make the catalogue long " +
                                      juce::String(i) + ".preset")
                        .create());
    filler.fill(4096);
    const auto before = snapshot().files;

    const auto written = TestProcessor(folder.getFolder()).presetManager->catalogue.createXml()->toString();
    // More than the space left, less than the file stream's buffer: a single write that ends short.
    ASSERT_GT(written.getNumBytesAsUTF8(), 4096u);
    ASSERT_LT(written.getNumBytesAsUTF8(), 16384u);
    EXPECT_EQ(snapshot().files, before);

    filler.empty();
    TestProcessor another(folder.getFolder());
    EXPECT_EQ(catalogueFile.loadFileAsString(), written);
}

// The saves of the save table that write a file, tried on a full disk and then again once space is free.
class FullDiskSaveTest : public FullDiskTest, public ::testing::WithParamInterface<SaveCase>
{
protected:
    void SetUp() override
    {
        FullDiskTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        manager().selectPreset(node(GetParam().current));
        bar->timerCallback();
        setLiveTrim(-7.0f);
    }

    // Saves the case's chosen file through the bar, answering a question with OK.
    void save()
    {
        const auto& c = GetParam();
        bar->saveChosenFile(bankFile(c.chosen));
        EXPECT_EQ(desktop.replaceQuestions.size(), juce::String(c.asksAbout).isEmpty() ? 0u : 1u);
        if (!desktop.replaceQuestions.empty())
            RecordedDesktop::answer(desktop.replaceQuestions, 1);
    }
};

TEST_P(FullDiskSaveTest, TellsThatNothingWasSavedAndWritesOnceThereIsSpace)
{
    const auto written = bankFile(GetParam().writes);
    filler.fill(0);
    const auto before = snapshot();

    save();
    ASSERT_EQ(desktop.filesNotSaved.size(), 1u);
    EXPECT_EQ(desktop.filesNotSaved.back().getFullPathName(), written.getFullPathName());
    expectUnchangedSince(before);

    filler.empty();
    save();
    EXPECT_EQ(desktop.filesNotSaved.size(), 1u);
    expectSavedAsCurrent(written);
}

std::vector<SaveCase> writingSaveCases()
{
    std::vector<SaveCase> cases;
    std::copy_if(saveCases, saveCases + numSaveCases, std::back_inserter(cases),
                 [](const SaveCase& c) { return juce::String(c.writes).isNotEmpty(); });
    return cases;
}

INSTANTIATE_TEST_SUITE_P(FullDisk, FullDiskSaveTest, ::testing::ValuesIn(writingSaveCases()), saveCaseName);
} // namespace
