#include "menu/MenuFixture.h"
#include "support/MessagePump.h"

#include <functional>
#include <vector>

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

// A save whose "Replace preset" question is answered OK only after another preset has become current.
struct ReplaceAfterChangeCase
{
    enum class Change
    {
        menuChoice,
        nextButton,
        hostRestore
    };

    const char* what;
    const char* current;
    Change change;
    // The preset that becomes current.
    const char* changedTo;
    // The file asked about again by the OK, or empty when the save goes on without asking.
    const char* asksAgainAbout;
    const char* writes;
};

void PrintTo(const ReplaceAfterChangeCase& c, std::ostream* stream)
{
    *stream << c.what;
}

// The save banks plus User/Live/Crunch.preset and User/Live/Mine.preset.
class ReplaceAfterChangeTest : public SaveFixture,
                               public ::testing::WithParamInterface<ReplaceAfterChangeCase>
{
protected:
    void SetUp() override
    {
        SaveFixture::SetUp();
        writePreset(bankFile("U/Live/Crunch.preset"), 11.0f);
        writePreset(bankFile("U/Live/Mine.preset"), 12.0f);
        manager().loadCatalogue();
        manager().selectPreset(node(GetParam().current));
        bar->timerCallback();
        setLiveTrim(-7.0f);
    }

    // Makes the preset current the way the case says: its item in the popup menu, the next button, or the
    // host restoring a state that names its file, shown by the next tick.
    void makeCurrent(const juce::File& preset)
    {
        using Change = ReplaceAfterChangeCase::Change;
        switch (GetParam().change)
        {
        case Change::menuChoice:
        {
            // The action rebuilds the menu, so it runs after the search.
            std::function<void()> action;
            for (juce::PopupMenu::MenuItemIterator it(*bar->presetMenu, true); it.next() && !action;)
                if (it.getItem().subMenu == nullptr &&
                    it.getItem().text.fromFirstOccurrenceOf(".", false, false) ==
                        preset.getFileNameWithoutExtension())
                    action = it.getItem().action;
            ASSERT_TRUE(action != nullptr) << preset.getFullPathName();
            action();
            break;
        }
        case Change::nextButton:
            bar->buttonClicked(&button(Bar::nextButton));
            break;
        case Change::hostRestore:
        {
            auto state = processor->valueTreeState.copyState();
            state.setProperty("path", preset.getFullPathName(), nullptr);
            juce::MemoryOutputStream bytes;
            state.writeToStream(bytes);
            processor->setStateInformation(bytes.getData(), (int)bytes.getDataSize());
            bar->timerCallback();
            break;
        }
        }
    }
};

const ReplaceAfterChangeCase replaceAfterChangeCases[] = {
    {"a Factory preset chosen in the menu", "Rock.preset", ReplaceAfterChangeCase::Change::menuChoice,
     "F/Bass/Deep.preset", "", "U/Mine.preset"},
    {"the next Factory preset", "Clean.preset", ReplaceAfterChangeCase::Change::nextButton, "F/lo-fi.preset",
     "", "U/Mine.preset"},
    {"a User preset in a folder restored by the host", "Rock.preset",
     ReplaceAfterChangeCase::Change::hostRestore, "U/Live/Crunch.preset", "U/Live/Mine.preset",
     "U/Live/Mine.preset"},
};

// The OK starts the save again from the new current preset: it writes where a save from there goes, asks
// again before replacing any other file, and never writes over the preset that became current.
TEST_P(ReplaceAfterChangeTest, OkSavesFromTheNewCurrentPreset)
{
    const auto& c = GetParam();
    const auto before = snapshot();

    bar->saveChosenFile(bankFile("U/Mine"));
    ASSERT_EQ(desktop.replaceQuestions.size(), 1u);
    EXPECT_EQ(desktop.filesAskedAbout.back().getFullPathName(), bankFile("U/Mine.preset").getFullPathName());

    const auto changedTo = bankFile(c.changedTo);
    makeCurrent(changedTo);
    ASSERT_EQ(manager().getPresetFile(manager().currentPreset).getFullPathName(),
              changedTo.getFullPathName());
    setLiveTrim(-9.0f);

    RecordedDesktop::answer(desktop.replaceQuestions, 1);
    if (juce::String(c.asksAgainAbout).isNotEmpty())
    {
        ASSERT_EQ(desktop.replaceQuestions.size(), 1u);
        EXPECT_EQ(desktop.filesAskedAbout.back().getFullPathName(),
                  bankFile(c.asksAgainAbout).getFullPathName());
        // Nothing is written until that question is answered.
        EXPECT_EQ(filesChangedSince(before), std::vector<juce::String>());
        RecordedDesktop::answer(desktop.replaceQuestions, 1);
    }
    EXPECT_TRUE(desktop.replaceQuestions.empty());
    EXPECT_TRUE(desktop.filesNotSaved.empty());

    const auto written = bankFile(c.writes);
    expectSavedAsCurrent(written);
    EXPECT_EQ(filesChangedSince(before), std::vector<juce::String>{written.getFullPathName()});
}

INSTANTIATE_TEST_SUITE_P(Saves, ReplaceAfterChangeTest, ::testing::ValuesIn(replaceAfterChangeCases),
                         [](const ::testing::TestParamInfo<ReplaceAfterChangeCase>& replaceCase)
                         { return caseName(replaceCase.param.what); });

TEST_F(DeleteTest, DeleteAnsweredYesAfterTheBarHasGoneDoesNothing)
{
    askToDeleteMine();
    bar.reset();

    RecordedDesktop::answer(desktop.deleteQuestions, 1);
    EXPECT_TRUE(user().getChildFile("Mine.preset").existsAsFile());
    EXPECT_EQ(manager().currentPreset, node("Mine.preset"));
}
} // namespace
