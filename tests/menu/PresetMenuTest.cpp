/*
 * Checks the popup preset menu, the preset label, previous and next stepping, and how the timer
 * follows a restored state. describe turns a menu into text, and findItem reaches an item through
 * its entry texts, so each test can compare whole menus or call an item's action directly. The
 * fixture stops the bar's timer, so each test calls timerCallback itself to make the bar follow
 * the restored flag. buttonClicked and item actions are called directly and take effect without
 * pumping messages.
 */
#include "menu/MenuFixture.h"

#include <vector>

namespace
{
// The menu as text: "Title[items]" for each entry with a sub-menu, items separated by commas, a disabled
// entry marked with "!".
juce::String describe(const juce::PopupMenu& menu)
{
    // Recurses into sub-menus. For example, a disabled Artists entry with an empty sub-menu
    // becomes "!Artists[]".
    juce::StringArray entries;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
    {
        const auto& item = it.getItem();
        auto entry = (item.isEnabled ? "" : "!") + item.text;
        if (item.subMenu != nullptr)
            entry << "[" << describe(*item.subMenu) << "]";
        entries.add(entry);
    }
    return entries.joinIntoString(",");
}

// The item reached through the given entry texts, or null.
juce::PopupMenu::Item* findItem(juce::PopupMenu& menu, const juce::StringArray& path)
{
    // Only the first entry whose text matches is followed at each level. If the path goes on but
    // that entry has no sub-menu, the search stops with null without trying later siblings. The
    // pointer points into the menu and is valid only until the menu is rebuilt.
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
    {
        auto& item = it.getItem();
        if (item.text != path[0])
            continue;
        if (path.size() == 1)
            return &item;
        if (item.subMenu == nullptr)
            return nullptr;
        juce::StringArray rest(path);
        rest.remove(0);
        return findItem(*item.subMenu, rest);
    }
    return nullptr;
}

TEST_F(MenuFixture, PopupMenuListsEachBankWithFoldersFirst)
{
    // Within Factory the Bass folder comes before the presets, and TIVEX AC GTR is numbered 00
    // while Clean is 01.
    EXPECT_EQ(describe(*bar->presetMenu),
              "Factory[Bass[01.Deep,02.Warm],00.TIVEX AC GTR,01.Clean],!Artists[],User[01.Mine]");
}

TEST_F(MenuFixture, PopupItemsArePlainAndUnmarked)
{
    for (const auto& path : {juce::StringArray{"Factory", "00.TIVEX AC GTR"},
                             {"Factory", "Bass", "01.Deep"},
                             {"User", "01.Mine"}})
    {
        const auto* item = findItem(*bar->presetMenu, path);
        ASSERT_NE(item, nullptr) << path.joinIntoString("/");
        EXPECT_TRUE(item->isEnabled);
        EXPECT_FALSE(item->isTicked);
        EXPECT_EQ(item->colour, juce::Colour());
        EXPECT_EQ(item->image, nullptr);
        EXPECT_TRUE(item->shortcutKeyDescription.isEmpty());
        EXPECT_TRUE(item->action != nullptr);
    }
}

TEST_F(MenuFixture, NamesAreShownAsTheirFilesAndFoldersNameThem)
{
    // These files test how names are shown. The menu keeps "Drive.PRESET" whole but strips one
    // ".preset" from "Lead.preset.preset", and the Pads.preset folder keeps its full name.
    writePreset(user().getChildFile("Drive.PRESET"), 6.0f);
    writePreset(user().getChildFile("Lead.preset.preset"), 7.0f);
    writePreset(user().getChildFile("Pads.preset").getChildFile("Soft.preset"), 8.0f);
    manager().loadCatalogue();
    // refresh(false) rebuilds the menu from the reloaded catalogue; refresh(true) below also
    // updates the label.
    bar->refresh(false);

    EXPECT_EQ(describe(*findItem(*bar->presetMenu, {"User"})->subMenu),
              "Pads.preset[01.Soft],01.Drive.PRESET,02.Lead,03.Mine");

    manager().currentPreset = node("Drive.PRESET");
    bar->refresh(true);
    // The label drops the upper-case extension that the menu keeps.
    EXPECT_EQ(labelText(), "01. Drive");
    manager().currentPreset = node("Lead.preset.preset");
    bar->refresh(true);
    EXPECT_EQ(labelText(), "02. Lead.preset");
}

TEST_F(MenuFixture, LabelShowsNumberAndNameOfTheCurrentPreset)
{
    // The bar starts on the default preset.
    EXPECT_EQ(labelText(), "00. TIVEX AC GTR");
    EXPECT_EQ(bar->presetLabel->text, "TIVEX AC GTR");

    // Label numbers need not match menu numbers: Deep shows 00 on the label but 01 in the menu.
    const std::pair<const char*, const char*> cases[] = {
        {"TIVEX AC GTR.preset", "00. TIVEX AC GTR"},
        {"Clean.preset", "01. Clean"},
        {"Deep.preset", "00. Deep"},
        {"Warm.preset", "01. Warm"},
        {"Mine.preset", "01. Mine"},
        // A folder made current by stepping: the presets before it, and the name its file would have.
        {"Bass", "01. Bass"},
    };
    for (const auto& [name, shown] : cases)
    {
        manager().currentPreset = node(name);
        ASSERT_TRUE(manager().currentPreset.isValid()) << name;
        bar->refresh(true);
        EXPECT_EQ(labelText(), shown) << name;
    }

    // With no current preset the label shows "01. User".
    manager().currentPreset = {};
    bar->refresh(true);
    EXPECT_EQ(labelText(), "01. User");
}

TEST_F(MenuFixture, ChoosingAnItemSelectsLoadsAndShowsIt)
{
    auto* item = findItem(*bar->presetMenu, {"Factory", "Bass", "02.Warm"});
    ASSERT_NE(item, nullptr);
    // The action is called directly instead of opening the menu. It selects Warm, loads its trim
    // of 3 and refreshes the label.
    item->action();
    EXPECT_EQ(manager().currentPreset, node("Warm.preset"));
    EXPECT_EQ(liveTrim(), trimOf("Warm.preset"));
    EXPECT_EQ(labelText(), "01. Warm");

    // Choosing the current preset's item loads it again.
    setLiveTrim(0.0f);
    // Choosing the item again must reload the file even though Warm is already current, which
    // restores the trim after it was zeroed.
    findItem(*bar->presetMenu, {"Factory", "Bass", "02.Warm"})->action();
    EXPECT_EQ(liveTrim(), trimOf("Warm.preset"));
}

TEST_F(MenuFixture, AnItemChosenAfterTheBarHasGoneDoesNothing)
{
    // The action is copied before the bar is destroyed; calling it afterwards must leave the
    // current preset and the trim unchanged.
    const auto action = findItem(*bar->presetMenu, {"User", "01.Mine"})->action;
    const auto current = manager().currentPreset;
    const auto trim = liveTrim();
    bar.reset();

    action();
    EXPECT_EQ(manager().currentPreset, current);
    EXPECT_EQ(liveTrim(), trim);
}

TEST_F(MenuFixture, TypedNameIsOnlyPreparedForTheNextSave)
{
    const auto filesBefore = folder.getFolder().findChildFiles(juce::File::findFiles, true).size();
    auto& label = *bar->presetLabel;
    // hideEditor(false) keeps the typed text, so the label passes the new name on as on a real
    // edit.
    label.nameLabel.showEditor();
    label.nameLabel.getCurrentTextEditor()->setText("MyTone");
    label.nameLabel.hideEditor(false);

    // The typed name only renames the pending preset. The current preset stays, and the file count
    // below shows nothing was written.
    EXPECT_EQ(manager().pendingPreset.getProperty("name").toString(), "MyTone");
    EXPECT_EQ(manager().currentPreset, node("TIVEX AC GTR.preset"));

    // Rebuilding the menu keeps the typed name and the number.
    bar->refresh(false);
    EXPECT_EQ(labelText(), "00. MyTone");
    EXPECT_EQ(folder.getFolder().findChildFiles(juce::File::findFiles, true).size(), filesBefore);
}

TEST_F(MenuFixture, PreviousAndNextStepThroughSiblingsWithoutWrapping)
{
    struct Step
    {
        const char* from;
        int button;
        const char* to;
        bool loads;
    };
    // There is no wrapping: previous on a first entry and next on a last entry stay put. Stepping
    // onto a preset loads it, and stepping onto a folder only selects it. Each step starts from a
    // set preset, regardless of the one before.
    const Step steps[] = {
        {"TIVEX AC GTR.preset", tarnwick::MenuComponent::previousButton, "TIVEX AC GTR.preset", false},
        {"TIVEX AC GTR.preset", tarnwick::MenuComponent::nextButton, "Bass", false},
        {"Bass", tarnwick::MenuComponent::nextButton, "Clean.preset", true},
        {"Clean.preset", tarnwick::MenuComponent::nextButton, "Clean.preset", false},
        {"Clean.preset", tarnwick::MenuComponent::previousButton, "Bass", false},
        {"Deep.preset", tarnwick::MenuComponent::previousButton, "Deep.preset", false},
        {"Deep.preset", tarnwick::MenuComponent::nextButton, "Warm.preset", true},
        {"Warm.preset", tarnwick::MenuComponent::nextButton, "Warm.preset", false},
        {"Mine.preset", tarnwick::MenuComponent::previousButton, "Mine.preset", false},
    };
    for (const auto& step : steps)
    {
        manager().currentPreset = node(step.from);
        // The trim is zeroed and the label made stale before each click, so a load shows as the
        // file's trim and a refresh as the new name.
        setLiveTrim(0.0f);
        bar->presetLabel->nameLabel.setText("stale", juce::dontSendNotification);

        bar->buttonClicked(&button(step.button));

        EXPECT_EQ(manager().currentPreset, node(step.to)) << step.from << " " << step.button;
        EXPECT_EQ(liveTrim(), step.loads ? trimOf(step.to) : 0.0f) << step.from << " " << step.button;
        // The label is refreshed in every case.
        EXPECT_EQ(bar->presetLabel->nameLabel.getText(),
                  juce::String(step.to).upToLastOccurrenceOf(".preset", false, false))
            << step.from;
    }
}

// A folder maps to the file named like it, which belongs to the preset beside it: stepping onto the folder
// loads nothing, so the restore that the bar follows cannot pull the selection back to that preset.
TEST_F(MenuFixture, SteppingOntoAFolderNamedLikeAPresetLoadsNothing)
{
    // These files put Bass.preset beside the Bass folder and Live.preset beside the Live folder,
    // each with its own negative trim.
    writePreset(factory().getChildFile("Bass.preset"), -6.0f);
    writePreset(user().getChildFile("Ambient.preset"), -7.0f);
    writePreset(user().getChildFile("Live.preset"), -8.0f);
    writePreset(user().getChildFile("Live").getChildFile("Inner.preset"), -9.0f);
    manager().loadCatalogue();

    struct Step
    {
        int button;
        const char* to;
        float trim;
    };
    const auto previous = tarnwick::MenuComponent::previousButton;
    const auto next = tarnwick::MenuComponent::nextButton;
    struct Walk
    {
        const char* from;
        std::vector<Step> steps;
    };
    // Each step's trim is the live trim after the step. When stepping onto a folder it stays at
    // the previous preset's value, for example -8 when moving from Live.preset onto Live, which
    // shows that nothing was loaded.
    const Walk walks[] = {
        {"Mine.preset",
         {{previous, "Live.preset", -8.0f},
          {previous, "Live", -8.0f},
          {previous, "Ambient.preset", -7.0f},
          {next, "Live", -7.0f},
          {next, "Live.preset", -8.0f}}},
        {"Clean.preset",
         {{previous, "Bass.preset", -6.0f},
          {previous, "Bass", -6.0f},
          {previous, "TIVEX AC GTR.preset", trimOf("TIVEX AC GTR.preset")}}},
    };
    for (const auto& walk : walks)
    {
        manager().selectPreset(node(walk.from));
        // The tick consumes the flag raised by selectPreset, so the walk starts from a settled
        // state.
        bar->timerCallback();
        for (const auto& step : walk.steps)
        {
            bar->buttonClicked(&button(step.button));
            // A tick after each step gives the bar a chance to follow a restore; the checks show
            // the selection stays where the step put it.
            bar->timerCallback();
            EXPECT_EQ(manager().currentPreset, node(step.to)) << walk.from << " to " << step.to;
            EXPECT_EQ(liveTrim(), step.trim) << walk.from << " to " << step.to;
        }
    }
}

TEST_F(MenuFixture, WithoutCurrentPresetPreviousAndNextSelectNothing)
{
    for (int index : {tarnwick::MenuComponent::previousButton, tarnwick::MenuComponent::nextButton})
    {
        // Both buttons are tried from an empty current preset; each must select nothing and leave
        // the trim at 0.
        manager().currentPreset = {};
        setLiveTrim(0.0f);
        bar->buttonClicked(&button(index));
        EXPECT_FALSE(manager().currentPreset.isValid());
        EXPECT_EQ(liveTrim(), 0.0f);
    }
}

TEST_F(MenuFixture, TimerShowsTheCatalogedPresetOfARestoredState)
{
    // A loaded file names its preset through the state's "path".
    manager().loadPresetFile(factory().getChildFile("Clean.preset"));
    ASSERT_TRUE(manager().stateRestored.load());
    bar->timerCallback();
    EXPECT_EQ(manager().currentPreset, node("Clean.preset"));
    EXPECT_EQ(labelText(), "01. Clean");
    EXPECT_FALSE(manager().stateRestored.load());

    // A host state naming Warm makes Warm current without reading its file.
    auto state = processor->valueTreeState.copyState();
    // The state names Warm but carries a trim of -3 rather than Warm's 3, so the live -3 after the
    // tick shows Warm became current without its file being read.
    state.setProperty("path", factory().getChildFile("Bass/Warm.preset").getFullPathName(), nullptr);
    state.getChildWithProperty("id", "TRIM").setProperty("value", -3.0f, nullptr);
    juce::MemoryOutputStream bytes;
    state.writeToStream(bytes);
    processor->setStateInformation(bytes.getData(), (int)bytes.getDataSize());
    bar->timerCallback();
    EXPECT_EQ(manager().currentPreset, node("Warm.preset"));
    EXPECT_EQ(labelText(), "01. Warm");
    EXPECT_EQ(liveTrim(), -3.0f);
}

TEST_F(MenuFixture, TimerKeepsTheLabelForAnUncatalogedPathAndClearsTheFlag)
{
    const auto outside = folder.getFolder().getChildFile("Elsewhere.preset");
    writePreset(outside, 2.5f);
    // The path lies outside every bank, so no catalogue node matches it.
    manager().loadPresetFile(outside);
    EXPECT_EQ(liveTrim(), 2.5f);

    // The tick keeps the default preset and its label but still lowers the flag.
    bar->timerCallback();
    EXPECT_EQ(manager().currentPreset, node("TIVEX AC GTR.preset"));
    EXPECT_EQ(labelText(), "00. TIVEX AC GTR");
    EXPECT_FALSE(manager().stateRestored.load());

    // Nothing to do while the flag is down.
    manager().currentPreset = node("Mine.preset");
    // With the flag down the tick leaves a hand-set current preset alone.
    bar->timerCallback();
    EXPECT_EQ(manager().currentPreset, node("Mine.preset"));
}
TEST_F(MenuFixture, TimerChangesNothingWhileTheFlagIsDown)
{
    bar->timerCallback();
    ASSERT_EQ(labelText(), "00. TIVEX AC GTR");

    // The state now names Warm, but no state has been applied since the last tick.
    const auto warm = factory().getChildFile("Bass/Warm.preset");
    manager().loadPresetFile(warm);
    ASSERT_EQ(processor->valueTreeState.copyState().getProperty("path").toString(), warm.getFullPathName());
    // The flag is lowered by hand, so the next tick must ignore the path that now names Warm.
    manager().stateRestored = false;

    bar->timerCallback();
    EXPECT_EQ(manager().currentPreset, node("TIVEX AC GTR.preset"));
    EXPECT_EQ(labelText(), "00. TIVEX AC GTR");
}
} // namespace
