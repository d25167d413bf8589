#pragma once

#include "kit/MenuComponent.h"
#include "support/TemporaryFolder.h"
#include "support/TestProcessor.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

// Records what the menu bar hands to the desktop instead of showing or opening it. The boxes' callbacks
// are kept so that a test can answer them, and deleted at the end.
class RecordedDesktop
{
public:
    RecordedDesktop();
    ~RecordedDesktop();

    // The product's own question before a save replaces a file and its message after a failed save, shown
    // on the desktop.
    void showSaveBoxes();

    // Answers the oldest unanswered box of the list and forgets it.
    static void answer(std::vector<juce::ModalComponentManager::Callback*>& boxes, int result);

    std::vector<juce::URL> openedPages;
    std::vector<juce::ModalComponentManager::Callback*> updateNotices;
    std::vector<juce::ModalComponentManager::Callback*> deleteQuestions;
    // The questions before a save replaces a file, and the files they name.
    std::vector<juce::ModalComponentManager::Callback*> replaceQuestions;
    std::vector<juce::File> filesAskedAbout;
    std::vector<juce::File> filesNotSaved;

private:
    tarnwick::MenuComponent::DesktopCalls previous;
};

// A processor whose banks hold the example catalogue, and a menu bar on it:
//   Factory: TIVEX AC GTR.preset (the default), folder Bass (Deep.preset, Warm.preset), Clean.preset
//   Artists: empty
//   User:    Mine.preset
// Each preset file sets TRIM to its own value.
class MenuFixture : public ::testing::Test
{
protected:
    MenuFixture();
    ~MenuFixture() override;

    void SetUp() override;

    juce::File factory() const;
    juce::File user() const;

    // The catalogue node of a preset or folder, found by its "name" anywhere in the catalogue.
    juce::ValueTree node(const juce::String& name) const;
    // The TRIM value of the preset file with that name (as written by the fixture).
    static float trimOf(const juce::String& name);
    // The TRIM value that a preset file holds.
    static float trimOfFile(const juce::File& file);
    float liveTrim() const;
    void setLiveTrim(float value);

    // The label's number and name as shown.
    juce::String labelText() const;

    tarnwick::PresetManager& manager() const { return *processor->presetManager; }
    juce::ImageButton& button(int index) const { return *bar->buttons[(size_t)index]; }

    static void writePreset(const juce::File& file, float trim);
    // Saves through the product's own question and message, answered on the desktop with their buttons.
    void saveThroughDesktopBoxes();
    // A new bar whose timer is stopped once started: a test runs each tick itself.
    void makeBar();

    RecordedDesktop desktop;
    TemporaryFolder folder;
    std::unique_ptr<TestProcessor> processor;
    std::unique_ptr<tarnwick::MenuComponent> bar;
    // The interval the bar's constructor started its timer with (0 when it started none).
    int startedTimerInterval = 0;
};

// A save from a current preset with a file chosen in the save dialog. Files are named from the bank
// folders: "F/..." in Factory, "A/..." in Artists, "U/..." in User; an empty text names none.
struct SaveCase
{
    const char* what;
    const char* current;
    const char* chosen;
    // The existing file that the save would replace and that the dialog did not ask about.
    const char* asksAbout;
    // The file that ends up holding the live state, or empty when none can be written.
    const char* writes;
    // The file that could not be written.
    const char* notSaved;
};

extern const SaveCase saveCases[];
extern const size_t numSaveCases;
// A case's name for GoogleTest: its description in letters and digits.
std::string caseName(const char* what);
std::string saveCaseName(const ::testing::TestParamInfo<SaveCase>& saveCase);
void PrintTo(const SaveCase& saveCase, std::ostream* stream);

// The fixture's banks plus User/Rock.preset, a User folder Live, a folder User/Stuck.preset in the way
// of a preset file, Factory/lo-fi.preset, whose lower-case name the pending preset's path repeats, and
// Artists/Solo.preset.
class SaveFixture : public MenuFixture
{
protected:
    void SetUp() override;

    // The file named as in a save case.
    juce::File bankFile(const juce::String& name) const;

    struct Snapshot
    {
        std::map<juce::String, juce::MemoryBlock> files;
        juce::String catalogue;
        juce::ValueTree current;
        juce::MemoryBlock slotA;
        juce::MemoryBlock slotB;
        juce::String label;
    };

    Snapshot snapshot() const;
    void expectUnchangedSince(const Snapshot& before) const;
    // The full paths of the files written, added or removed since the snapshot, sorted.
    std::vector<juce::String> filesChangedSince(const Snapshot& before) const;
    // Checks that the file holds the live state and is shown as the current preset.
    void expectSavedAsCurrent(const juce::File& written) const;
};

// The case's current preset is selected and the live settings differ from every file.
class SaveQuestionTest : public SaveFixture, public ::testing::WithParamInterface<SaveCase>
{
protected:
    void SetUp() override;

    // Saves the case's chosen file through the given way of answering the save dialog, answers a question
    // with Cancel, then again with OK, and checks what each leaves.
    void check(const std::function<void(const juce::File& chosen)>& save);
};
