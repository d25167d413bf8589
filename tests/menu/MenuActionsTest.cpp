#include "menu/MenuFixture.h"
#include "support/MessagePump.h"

namespace
{
using Bar = tarnwick::MenuComponent;

// Both slots hold Clean; Warm is live in slot A.
class SlotTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        manager().selectPreset(node("Clean.preset"));
        manager().copyStateToSlots();
        manager().selectPreset(node("Warm.preset"));
        bar->timerCallback();
        ASSERT_EQ(labelText(), "01. Warm");
    }

    void click(int index)
    {
        button(index).triggerClick();
        pumpMessages();
    }

    juce::MemoryBlock liveState() const
    {
        juce::MemoryBlock state;
        processor->getStateInformation(state);
        return state;
    }

    bool lit(int index) const { return button(index).getToggleState(); }
};

TEST_F(SlotTest, SwitchingToBKeepsTheLiveStateInAAndAppliesB)
{
    const auto warm = liveState();
    click(Bar::slotBButton);

    EXPECT_FALSE(lit(Bar::slotAButton));
    EXPECT_TRUE(lit(Bar::slotBButton));
    EXPECT_EQ(manager().activeSlot, 1);
    EXPECT_EQ(manager().slotA, warm);
    EXPECT_EQ(liveTrim(), trimOf("Clean.preset"));

    // The label follows within one tick.
    bar->timerCallback();
    EXPECT_EQ(labelText(), "01. Clean");

    click(Bar::slotAButton);
    EXPECT_TRUE(lit(Bar::slotAButton));
    EXPECT_FALSE(lit(Bar::slotBButton));
    EXPECT_EQ(manager().activeSlot, 0);
    EXPECT_EQ(liveTrim(), trimOf("Warm.preset"));
    bar->timerCallback();
    EXPECT_EQ(labelText(), "01. Warm");
}

TEST_F(SlotTest, ClickingTheLitSlotChangesNothing)
{
    const auto slotA = manager().slotA;
    const auto slotB = manager().slotB;
    setLiveTrim(-2.0f);
    manager().stateRestored = false;

    click(Bar::slotAButton);
    EXPECT_TRUE(lit(Bar::slotAButton));
    EXPECT_FALSE(lit(Bar::slotBButton));
    EXPECT_EQ(manager().activeSlot, 0);
    EXPECT_EQ(manager().slotA, slotA);
    EXPECT_EQ(manager().slotB, slotB);
    EXPECT_EQ(liveTrim(), -2.0f);
    EXPECT_FALSE(manager().stateRestored.load());
}

TEST_F(SlotTest, CopyFillsBothSlotsAndLightsTheOtherOne)
{
    setLiveTrim(-1.5f);
    const auto live = liveState();
    click(Bar::copyButton);

    EXPECT_FALSE(lit(Bar::slotAButton));
    EXPECT_TRUE(lit(Bar::slotBButton));
    EXPECT_EQ(manager().activeSlot, 1);
    EXPECT_EQ(manager().slotA, live);
    EXPECT_EQ(manager().slotB, live);
    EXPECT_EQ(liveTrim(), -1.5f);
    bar->timerCallback();
    EXPECT_EQ(labelText(), "01. Warm");

    // And back again from B.
    click(Bar::copyButton);
    EXPECT_TRUE(lit(Bar::slotAButton));
    EXPECT_FALSE(lit(Bar::slotBButton));
    EXPECT_EQ(manager().activeSlot, 0);
    EXPECT_EQ(liveTrim(), -1.5f);
}

// The delete button pressed while the User preset Mine is current and shown.
class DeleteTest : public MenuFixture
{
protected:
    void askToDeleteMine()
    {
        manager().currentPreset = node("Mine.preset");
        bar->refresh(true);
        bar->buttonClicked(&button(Bar::deleteButton));
        ASSERT_EQ(desktop.deleteQuestions.size(), 1u);
    }
};

TEST_F(MenuFixture, DeleteAsksOnlyForUserPresets)
{
    writePreset(factory().getSiblingFile("Artists").getChildFile("Live.preset"), 6.0f);
    manager().loadCatalogue();
    ASSERT_EQ(manager().getBankIndex(node("Live.preset")), 1);
    // A node in no bank, though its path lies in the User folder.
    const auto outside =
        juce::ValueTree("preset")
            .setProperty("name", "Loose.preset", nullptr)
            .setProperty("path", user().getChildFile("Loose.preset").getFullPathName(), nullptr);

    struct Case
    {
        const char* what;
        juce::ValueTree preset;
        bool asks;
    };
    const Case cases[] = {
        {"Factory default", node("TIVEX AC GTR.preset"), false},
        {"Factory", node("Clean.preset"), false},
        {"Factory sub-folder", node("Deep.preset"), false},
        {"Artists", node("Live.preset"), false},
        {"outside every bank", outside, false},
        {"no preset", {}, false},
        {"User", node("Mine.preset"), true},
    };
    for (const auto& c : cases)
    {
        manager().currentPreset = c.preset;
        bar->buttonClicked(&button(Bar::deleteButton));
        EXPECT_EQ(desktop.deleteQuestions.size(), c.asks ? 1u : 0u) << c.what;
        while (!desktop.deleteQuestions.empty())
            RecordedDesktop::answer(desktop.deleteQuestions, 0);
    }
    EXPECT_TRUE(user().getChildFile("Mine.preset").existsAsFile());
}

TEST_F(DeleteTest, DeleteAnsweredNoKeepsThePreset)
{
    askToDeleteMine();
    RecordedDesktop::answer(desktop.deleteQuestions, 0);

    EXPECT_TRUE(user().getChildFile("Mine.preset").existsAsFile());
    EXPECT_EQ(manager().currentPreset, node("Mine.preset"));
    EXPECT_EQ(labelText(), "01. Mine");
}

TEST_F(DeleteTest, DeleteAnsweredYesRemovesThePresetAndShowsTheDefault)
{
    askToDeleteMine();
    RecordedDesktop::answer(desktop.deleteQuestions, 1);

    EXPECT_FALSE(user().getChildFile("Mine.preset").exists());
    EXPECT_FALSE(node("Mine.preset").isValid());
    EXPECT_EQ(manager().currentPreset, node("TIVEX AC GTR.preset"));
    EXPECT_EQ(labelText(), "00. TIVEX AC GTR");
    EXPECT_EQ(liveTrim(), trimOf("TIVEX AC GTR.preset"));
}

// Previous and next leave a folder current; a folder maps to the preset file named like it, which belongs
// to the node beside it and must survive a delete.
class FolderCurrentTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        // User: Alpha, folder Beta, Beta, folder Dusk, Dusk, Mine.
        writePreset(user().getChildFile("Alpha.preset"), -6.0f);
        writePreset(user().getChildFile("Beta.preset"), -7.0f);
        writePreset(user().getChildFile("Beta").getChildFile("Inner.preset"), -8.0f);
        writePreset(user().getChildFile("Dusk.preset"), -9.0f);
        writePreset(user().getChildFile("Dusk").getChildFile("Inner.preset"), -10.0f);
    }

    void select(const char* name)
    {
        manager().loadCatalogue();
        manager().selectPreset(node(name));
        bar->timerCallback();
    }

    // Presses previous or next, with the timer's tick after it.
    void step(int stepButton)
    {
        bar->buttonClicked(&button(stepButton));
        bar->timerCallback();
    }

    std::map<juce::String, juce::MemoryBlock> userFiles() const
    {
        std::map<juce::String, juce::MemoryBlock> files;
        for (const auto& file : user().findChildFiles(juce::File::findFiles, true))
            file.loadFileAsData(files[file.getRelativePathFrom(user())]);
        return files;
    }
};

TEST_F(FolderCurrentTest, DeleteRemovesOnlyTheFileOfACurrentPreset)
{
    struct Case
    {
        const char* what;
        const char* from;
        int step;
        // Delete pressed before the step, its question answered after it.
        bool askedBeforeTheStep;
        const char* current;
        // The file that the delete removes, or empty when it removes none.
        const char* deleted;
    };
    const Case cases[] = {
        {"previous onto a folder beside its preset", "Dusk.preset", Bar::previousButton, false, "Dusk", ""},
        {"next onto a folder before its preset", "Alpha.preset", Bar::nextButton, false, "Beta", ""},
        {"asked on a preset, answered on the folder beside it", "Dusk.preset", Bar::previousButton, true,
         "Dusk", ""},
        {"previous onto a preset", "Mine.preset", Bar::previousButton, false, "Dusk.preset", "Dusk.preset"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        select(c.from);
        auto expected = userFiles();
        expected.erase(c.deleted);

        if (c.askedBeforeTheStep)
            bar->buttonClicked(&button(Bar::deleteButton));
        step(c.step);
        ASSERT_EQ(manager().currentPreset, node(c.current));
        if (!c.askedBeforeTheStep)
            bar->buttonClicked(&button(Bar::deleteButton));
        const bool asked = !desktop.deleteQuestions.empty();
        EXPECT_EQ(asked, c.askedBeforeTheStep || juce::String(c.deleted).isNotEmpty());
        if (asked)
            RecordedDesktop::answer(desktop.deleteQuestions, 1);

        EXPECT_EQ(userFiles(), expected);
        if (juce::String(c.deleted).isNotEmpty())
            EXPECT_EQ(labelText(), "00. TIVEX AC GTR");
        else
            EXPECT_EQ(manager().currentPreset, node(c.current));
    }
}

TEST_F(FolderCurrentTest, SaveAndSlotsLeaveThePresetNamedLikeTheFolder)
{
    select("Dusk.preset");
    step(Bar::previousButton);
    ASSERT_EQ(manager().currentPreset, node("Dusk"));
    const auto before = userFiles();
    setLiveTrim(-3.0f);

    bar->saveChosenFile(user().getChildFile("Fresh.preset"));
    EXPECT_TRUE(desktop.replaceQuestions.empty());
    EXPECT_TRUE(desktop.filesNotSaved.empty());
    auto expected = before;
    user().getChildFile("Fresh.preset").loadFileAsData(expected["Fresh.preset"]);
    EXPECT_EQ(trimOfFile(user().getChildFile("Fresh.preset")), -3.0f);
    EXPECT_EQ(userFiles(), expected);
    EXPECT_EQ(labelText(), "04. Fresh");

    // Back to the folder, then to slot B (the state before the save) and back to A.
    select("Dusk.preset");
    step(Bar::previousButton);
    button(Bar::slotBButton).triggerClick();
    bar->timerCallback();
    button(Bar::slotAButton).triggerClick();
    bar->timerCallback();
    EXPECT_EQ(liveTrim(), -9.0f);
    EXPECT_EQ(userFiles(), expected);
}

TEST_P(SaveQuestionTest, AsksBeforeReplacingAnotherFileAndTellsWhenNothingWasSaved)
{
    check([this](const juce::File& chosen) { bar->saveChosenFile(chosen); });
}

INSTANTIATE_TEST_SUITE_P(Saves, SaveQuestionTest, ::testing::ValuesIn(saveCases, saveCases + numSaveCases),
                         saveCaseName);

#ifdef _WIN32 // the framework's own boxes need a desktop, which the Linux program runs without
TEST_F(MenuFixture, QuestionAndMessageAreAnsweredOnTheDesktop)
{
    saveThroughDesktopBoxes();
}
#endif

TEST_F(MenuFixture, ReplaceAnsweredAfterTheBarHasGoneWritesNothing)
{
    manager().selectPreset(node("Clean.preset"));
    const auto mine = user().getChildFile("Mine.preset");
    juce::MemoryBlock before;
    mine.loadFileAsData(before);

    bar->saveChosenFile(user().getChildFile("Mine"));
    ASSERT_EQ(desktop.replaceQuestions.size(), 1u);
    bar.reset();
    RecordedDesktop::answer(desktop.replaceQuestions, 1);

    juce::MemoryBlock after;
    mine.loadFileAsData(after);
    EXPECT_EQ(after, before);
}

TEST_F(DeleteTest, DeleteAnsweredYesAfterTheBarHasGoneDoesNothing)
{
    askToDeleteMine();
    bar.reset();

    RecordedDesktop::answer(desktop.deleteQuestions, 1);
    EXPECT_TRUE(user().getChildFile("Mine.preset").existsAsFile());
    EXPECT_EQ(manager().currentPreset, node("Mine.preset"));
}
} // namespace
