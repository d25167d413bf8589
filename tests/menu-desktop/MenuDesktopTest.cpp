#include "menu/MenuFixture.h"
#include "support/MessagePump.h"

#include <functional>

namespace
{
using Bar = tarnwick::MenuComponent;

template <typename Type>
Type* findDescendant(juce::Component& parent)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* typed = dynamic_cast<Type*>(child))
            return typed;
        if (auto* found = findDescendant<Type>(*child))
            return found;
    }
    return nullptr;
}

// Answers a dialog through the framework's own chooser window (never a native dialog): the file name is
// typed into the chooser and confirmed, or the chooser is cancelled when no name is given; the finished
// chooser then goes to the handler.
void answerChooser(bool save, const juce::File& startFolder, const juce::String& fileName,
                   const std::function<void(const juce::FileChooser&)>& handler)
{
    juce::FileChooser chooser(save ? "Save preset file" : "Load preset file", startFolder, "*.preset", false);
    bool finished = false;
    const int flags =
        save ? juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::warnAboutOverwriting
             : juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;
    chooser.launchAsync(flags,
                        [&](const juce::FileChooser& done)
                        {
                            handler(done);
                            finished = true;
                        });

    auto* dialog = dynamic_cast<juce::FileChooserDialogBox*>(
        juce::ModalComponentManager::getInstance()->getModalComponent(0));
    ASSERT_NE(dialog, nullptr);
    auto* browser = findDescendant<juce::FileBrowserComponent>(*dialog);
    ASSERT_NE(browser, nullptr);
    if (fileName.isNotEmpty())
        browser->setFileName(fileName);
    dialog->exitModalState(fileName.isNotEmpty() ? 1 : 0);

    // The modal manager hands the result over on the next dispatch.
    pumpMessages();
    ASSERT_TRUE(finished);
}

// The dialog answers of the load and save buttons.
class DialogTest : public MenuFixture
{
protected:
    void load(const juce::File& startFolder, const juce::String& fileName)
    {
        answerChooser(false, startFolder, fileName,
                      [this](const juce::FileChooser& c) { bar->onLoadFileChosen(c); });
    }

    void save(const juce::File& startFolder, const juce::String& fileName)
    {
        answerChooser(true, startFolder, fileName,
                      [this](const juce::FileChooser& c) { bar->onSaveFileChosen(c); });
    }

    juce::MemoryBlock liveState() const
    {
        juce::MemoryBlock state;
        processor->getStateInformation(state);
        return state;
    }

    TemporaryFolder elsewhere;
};

TEST_F(DialogTest, LoadingACatalogedFileAppliesItAndTheLabelFollows)
{
    load(factory(), "Clean.preset");
    EXPECT_EQ(liveTrim(), trimOf("Clean.preset"));
    bar->timerCallback();
    EXPECT_EQ(labelText(), "01. Clean");
}

TEST_F(DialogTest, LoadingAFileOutsideTheBanksKeepsTheLabel)
{
    writePreset(elsewhere.getFolder().getChildFile("Outside.preset"), 2.5f);
    load(elsewhere.getFolder(), "Outside.preset");
    EXPECT_EQ(liveTrim(), 2.5f);
    bar->timerCallback();
    EXPECT_EQ(labelText(), "00. TIVEX AC GTR");
}

TEST_F(DialogTest, CancelledLoadChangesNothing)
{
    setLiveTrim(-4.0f);
    manager().stateRestored = false;
    load(factory(), {});
    EXPECT_EQ(liveTrim(), -4.0f);
    EXPECT_FALSE(manager().stateRestored.load());
}

TEST_F(DialogTest, SavingUsesOnlyTheChosenNameAndShowsTheNewPreset)
{
    // The tick after start-up has shown the loaded default preset.
    bar->timerCallback();
    setLiveTrim(-2.0f);
    save(elsewhere.getFolder(), "Warm Drive.preset");

    // From a Factory preset the new one goes to the User bank, whatever folder was chosen.
    const auto written = user().getChildFile("Warm Drive.preset");
    ASSERT_TRUE(written.existsAsFile());
    EXPECT_FALSE(elsewhere.getFolder().getChildFile("Warm Drive.preset").exists());
    juce::MemoryBlock content;
    written.loadFileAsData(content);
    EXPECT_EQ(content, liveState());
    EXPECT_EQ(labelText(), "02. Warm Drive");

    // A save applies no state, so the next tick leaves the new preset shown.
    const auto saved = manager().currentPreset;
    bar->timerCallback();
    EXPECT_EQ(manager().currentPreset, saved);
    EXPECT_EQ(labelText(), "02. Warm Drive");
}

// The preset is named after the chosen file without a final ".preset"; every other dot stays. Typed names
// with a dot never write over each other or over the preset named up to that dot.
TEST_F(DialogTest, SavedPresetKeepsTheWholeChosenName)
{
    const auto older = user().getChildFile("Lead v1.preset");
    writePreset(older, 9.0f);
    juce::MemoryBlock olderContent;
    older.loadFileAsData(olderContent);

    struct Case
    {
        const char* typed;
        const char* name;
        const char* file;
    };
    const Case cases[] = {
        {"Lead v1.2", "Lead v1.2", "Lead v1.2.preset"},
        {"Lead v1.3", "Lead v1.3", "Lead v1.3.preset"},
        {"Lead v1.4.preset", "Lead v1.4", "Lead v1.4.preset"},
        {"Bass.final", "Bass.final", "Bass.final.preset"},
        {"Mix.2.preset", "Mix.2", "Mix.2.preset"},
        {"Tone.PRESET", "Tone", "Tone.preset"},
        {"Clean", "Clean", "Clean.preset"},
        // Nothing before the extension: the whole name stays, and the file stays in the bank.
        {".preset", ".preset", ".preset"},
    };
    for (const auto& c : cases)
    {
        setLiveTrim(-1.0f - static_cast<float>(&c - cases));
        save(elsewhere.getFolder(), c.typed);

        EXPECT_EQ(manager().currentPreset.getProperty("name").toString(), c.name) << c.typed;
        const auto written = user().getChildFile(c.file);
        EXPECT_EQ(manager().getPresetFile(manager().currentPreset).getFullPathName(),
                  written.getFullPathName())
            << c.typed;
        juce::MemoryBlock content;
        EXPECT_TRUE(written.loadFileAsData(content)) << c.typed;
        EXPECT_EQ(content, liveState()) << c.typed;
        EXPECT_EQ(bar->presetLabel->nameLabel.getText(), written.getFileNameWithoutExtension()) << c.typed;
    }
    EXPECT_TRUE(desktop.replaceQuestions.empty());

    // Each save kept its own file, and the older preset is untouched.
    for (const auto& c : cases)
        EXPECT_EQ(trimOfFile(user().getChildFile(c.file)), -1.0f - static_cast<float>(&c - cases)) << c.typed;
    juce::MemoryBlock olderAfter;
    older.loadFileAsData(olderAfter);
    EXPECT_EQ(olderAfter, olderContent);
}

TEST_F(DialogTest, QuestionAndMessageAreAnsweredOnTheDesktop)
{
    saveThroughDesktopBoxes();
}

class SaveDialogQuestionTest : public SaveQuestionTest
{
};

TEST_P(SaveDialogQuestionTest, AsksBeforeReplacingAnotherFileAndTellsWhenNothingWasSaved)
{
    check(
        [this](const juce::File& chosen)
        {
            answerChooser(true, chosen.getParentDirectory(), chosen.getFileName(),
                          [this](const juce::FileChooser& c) { bar->onSaveFileChosen(c); });
        });
}

INSTANTIATE_TEST_SUITE_P(Saves, SaveDialogQuestionTest,
                         ::testing::ValuesIn(saveCases, saveCases + numSaveCases), saveCaseName);

TEST_F(DialogTest, CancelledSaveWritesNothing)
{
    const auto before = folder.getFolder().findChildFiles(juce::File::findFiles, true).size();
    save(elsewhere.getFolder(), {});
    EXPECT_EQ(folder.getFolder().findChildFiles(juce::File::findFiles, true).size(), before);
    EXPECT_EQ(labelText(), "00. TIVEX AC GTR");
}

// The bar on the desktop, as the host shows it.
class DesktopBarTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        bar->setTopLeftPosition(100, 100);
        bar->addToDesktop(0);
        bar->setVisible(true);
    }
};

TEST_F(DesktopBarTest, InfoButtonKeepsOneWindowCentredOnTheBar)
{
    bar->buttonClicked(&button(Bar::infoButton));
    ASSERT_NE(bar->infoWindow, nullptr);
    juce::Component::SafePointer<InfoWindow> first(bar->infoWindow.get());

    bar->buttonClicked(&button(Bar::infoButton));
    EXPECT_EQ(first, nullptr);
    auto& window = *bar->infoWindow;
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isAlwaysOnTop());
    EXPECT_EQ(window.getName(), "Info");
    EXPECT_EQ(window.versionTextPosition, juce::Point<int>(693, 54));

    // The close button takes the window away.
    window.closeButtonPressed();
    EXPECT_EQ(bar->infoWindow, nullptr);
}

TEST_F(DesktopBarTest, ClosingTheBarClosesTheInfoWindow)
{
    bar->buttonClicked(&button(Bar::infoButton));
    juce::Component::SafePointer<InfoWindow> window(bar->infoWindow.get());
    ASSERT_NE(window, nullptr);
    bar.reset();
    EXPECT_EQ(window, nullptr);
}

TEST_F(DesktopBarTest, PresetsButtonOpensTheMenuUnderTheLabel)
{
    const int before = juce::Desktop::getInstance().getNumComponents();
    bar->buttonClicked(&button(Bar::presetsButton));
    pumpMessages();

    ASSERT_EQ(juce::Desktop::getInstance().getNumComponents(), before + 1);
    auto* menuWindow = juce::Desktop::getInstance().getComponent(before);
    const auto labelArea = bar->presetLabel->getScreenBounds();
    EXPECT_GE(menuWindow->getScreenBounds().getWidth(), labelArea.getWidth());
    EXPECT_GE(menuWindow->getScreenY(), labelArea.getBottom() - 1);

    EXPECT_TRUE(juce::PopupMenu::dismissAllActiveMenus());
    pumpMessages();
}

TEST_F(DesktopBarTest, MenuLeftOpenWhenTheBarClosesGoesOnWithoutIt)
{
    const int before = juce::Desktop::getInstance().getNumComponents();
    bar->buttonClicked(&button(Bar::presetsButton));
    pumpMessages();
    ASSERT_EQ(juce::Desktop::getInstance().getNumComponents(), before + 1);
    juce::Component::SafePointer<juce::Component> menuWindow(
        juce::Desktop::getInstance().getComponent(before));
    const auto current = manager().currentPreset;
    bar.reset();

    // The open menu window paints and closes without the bar's look-and-feel or the bar.
    pumpMessages();
    ASSERT_NE(menuWindow, nullptr);
    const auto picture = menuWindow->createComponentSnapshot(menuWindow->getLocalBounds());
    EXPECT_FALSE(picture.isNull());
    EXPECT_TRUE(juce::PopupMenu::dismissAllActiveMenus());
    pumpMessages();
    EXPECT_EQ(manager().currentPreset, current);
}
} // namespace
