#pragma once

#include "kit/MenuComponent.h"
#include "support/TemporaryFolder.h"
#include "support/TestProcessor.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Records what the menu bar hands to the desktop instead of showing or opening it. The boxes' callbacks
// are kept so that a test can answer them, and deleted at the end.
class RecordedDesktop
{
public:
    RecordedDesktop();
    ~RecordedDesktop();

    // Answers the oldest unanswered box of the list and forgets it.
    static void answer(std::vector<juce::ModalComponentManager::Callback*>& boxes, int result);

    std::vector<juce::URL> openedPages;
    std::vector<juce::ModalComponentManager::Callback*> updateNotices;
    std::vector<juce::ModalComponentManager::Callback*> deleteQuestions;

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
    float liveTrim() const;
    void setLiveTrim(float value);

    // The label's number and name as shown.
    juce::String labelText() const;

    tarnwick::PresetManager& manager() const { return *processor->presetManager; }
    juce::ImageButton& button(int index) const { return *bar->buttons[(size_t)index]; }

    static void writePreset(const juce::File& file, float trim);
    // A new bar whose timer is stopped once started: a test runs each tick itself.
    void makeBar();

    RecordedDesktop desktop;
    TemporaryFolder folder;
    std::unique_ptr<TestProcessor> processor;
    std::unique_ptr<tarnwick::MenuComponent> bar;
    // The interval the bar's constructor started its timer with (0 when it started none).
    int startedTimerInterval = 0;
};
