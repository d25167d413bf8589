/*
 * Implements the menu test fixtures. RecordedDesktop swaps the menu component's static desktop
 * hooks for recorders and restores the previous hooks when destroyed. MenuFixture writes a small
 * preset tree into a temporary folder, builds a TestProcessor on that folder, and builds a bar
 * whose timer is stopped, so ticks come only from explicit timerCallback calls. SaveFixture adds
 * more files and snapshot helpers that compare every file, the catalogue, the current preset, the
 * slots and the label. SaveQuestionTest runs one parameterised save through the replace question
 * with Cancel, then OK. The desktop member is constructed first, so it is destroyed after the bar
 * and the processor, and the hooks are restored only once the bar is gone.
 */
#include "menu/MenuFixture.h"

#include "kit/FormatPresetNumber.h"
#include "menu/DesktopBox.h"
#include "support/MessagePump.h"

#include <algorithm>

namespace
{
// Each file gets its own TRIM value, so the live TRIM after a load identifies which file was read.
struct PresetFile
{
    const char* relativePath;
    float trim;
};

// A "/" in a path puts the preset in a sub-folder; writePreset creates the folder.
const PresetFile factoryPresets[] = {{"TIVEX AC GTR.preset", 1.0f},
                                     {"Bass/Deep.preset", 2.0f},
                                     {"Bass/Warm.preset", 3.0f},
                                     {"Clean.preset", 4.0f}};
const PresetFile userPresets[] = {{"Mine.preset", 5.0f}};

// Searches depth-first, checking each child before descending into it and only then moving to the
// next sibling. The first match in that order wins. The tree passed in is never compared itself,
// and a miss returns an invalid tree.
juce::ValueTree findByName(const juce::ValueTree& tree, const juce::String& name)
{
    for (const auto& child : tree)
    {
        if (child.getProperty("name").toString() == name)
            return child;
        if (auto found = findByName(child, name); found.isValid())
            return found;
    }
    return {};
}
} // namespace

// The hooks in place are copied before being replaced, so the destructor and showSaveBoxes can
// restore them.
RecordedDesktop::RecordedDesktop() : previous(tarnwick::MenuComponent::desktopCalls)
{
    auto& calls = tarnwick::MenuComponent::desktopCalls;
    // Each recorder captures this object, which is why the hooks are restored in the destructor
    // before the object goes.
    calls.openWebPage = [this](const juce::URL& url) { openedPages.push_back(url); };
    calls.showUpdateNotice = [this](juce::ModalComponentManager::Callback* c) { updateNotices.push_back(c); };
    calls.askToDelete = [this](juce::ModalComponentManager::Callback* c) { deleteQuestions.push_back(c); };
    calls.askToReplace = [this](const juce::File& file, juce::ModalComponentManager::Callback* c)
    {
        filesAskedAbout.push_back(file);
        replaceQuestions.push_back(c);
    };
    calls.reportNotSaved = [this](const juce::File& file) { filesNotSaved.push_back(file); };
}

// The recorder owns every callback nobody answered and deletes it here. Answered ones were already
// deleted by answer.
RecordedDesktop::~RecordedDesktop()
{
    for (auto* box : updateNotices)
        delete box;
    for (auto* box : deleteQuestions)
        delete box;
    for (auto* box : replaceQuestions)
        delete box;
    tarnwick::MenuComponent::desktopCalls = previous;
}

// Restores only the replace question and the not-saved message to their previous hooks, so the
// product's own boxes appear for saveThroughDesktopBoxes while pages and other boxes stay
// recorded.
void RecordedDesktop::showSaveBoxes()
{
    tarnwick::MenuComponent::desktopCalls.askToReplace = previous.askToReplace;
    tarnwick::MenuComponent::desktopCalls.reportNotSaved = previous.reportNotSaved;
}

// Answers in first-in, first-out order. The box is removed from the list and owned by a unique_ptr
// before its result is delivered, so the list only holds waiting boxes and the box is deleted
// after modalStateFinished returns. An empty list fails the test and returns without answering.
void RecordedDesktop::answer(std::vector<juce::ModalComponentManager::Callback*>& boxes, int result)
{
    ASSERT_FALSE(boxes.empty());
    std::unique_ptr<juce::ModalComponentManager::Callback> box(boxes.front());
    boxes.erase(boxes.begin());
    box->modalStateFinished(result);
}

MenuFixture::MenuFixture() = default;

MenuFixture::~MenuFixture()
{
    // The bar goes first and pending messages are pumped while the processor and folder still
    // exist, so posted calls run against live objects.
    bar.reset();
    pumpMessages();
}

void MenuFixture::SetUp()
{
    // Presets are written before the processor is built, so the catalogue it loads already
    // contains them.
    for (const auto& preset : factoryPresets)
        writePreset(factory().getChildFile(preset.relativePath), preset.trim);
    for (const auto& preset : userPresets)
        writePreset(user().getChildFile(preset.relativePath), preset.trim);

    processor = std::make_unique<TestProcessor>(folder.getFolder());
    makeBar();
}

void MenuFixture::makeBar()
{
    // The old bar is destroyed before the new one is built, so the old bar's destructor, which
    // lowers the restored flag, cannot act after the new bar has started.
    bar.reset();
    bar = std::make_unique<tarnwick::MenuComponent>(manager());
    // The interval is read before stopping, leaving the test as the only source of ticks.
    startedTimerInterval = bar->isTimerRunning() ? bar->getTimerInterval() : 0;
    bar->stopTimer();
}

void MenuFixture::saveThroughDesktopBoxes()
{
    // Uses the product's own boxes for the replace question and the failure message instead of the
    // recorders.
    desktop.showSaveBoxes();
    manager().selectPreset(node("Clean.preset"));
    // One tick lets the bar follow the restore from selecting Clean. Setting TRIM to -7 then makes
    // the live state differ from every file.
    bar->timerCallback();
    setLiveTrim(-7.0f);
    const auto mine = user().getChildFile("Mine.preset");

    // "Mine" without its extension targets Mine.preset. After Cancel, the file still holds its
    // original trim of 5.
    bar->saveChosenFile(user().getChildFile("Mine"));
    EXPECT_TRUE(answerDesktopBox("Replace preset", "Cancel"));
    EXPECT_EQ(trimOfFile(mine), trimOf("Mine.preset"));

    bar->saveChosenFile(user().getChildFile("Mine"));
    EXPECT_TRUE(answerDesktopBox("Replace preset", "OK"));
    EXPECT_EQ(trimOfFile(mine), -7.0f);

    // A folder named Stuck.preset blocks the write of Stuck.preset, so the save fails, shows the
    // not-saved message and leaves the current preset alone.
    user().getChildFile("Stuck.preset").createDirectory();
    const auto current = manager().currentPreset;
    bar->saveChosenFile(user().getChildFile("Stuck"));
    EXPECT_TRUE(answerDesktopBox("Preset not saved", "OK"));
    EXPECT_EQ(manager().currentPreset, current);
}

juce::File MenuFixture::factory() const
{
    // The Factory bank sits at Presets/Factory under the processor's common folder.
    return TestProcessor::commonFolderIn(folder.getFolder()).getChildFile("Presets").getChildFile("Factory");
}

juce::File MenuFixture::user() const
{
    return TestProcessor::userPresetFolderIn(folder.getFolder());
}

juce::ValueTree MenuFixture::node(const juce::String& name) const
{
    return findByName(manager().catalogue, name);
}

// Factory presets are matched by file name after the last "/", so "Warm.preset" finds
// Bass/Warm.preset and trims 3. A path without "/" is compared whole. User presets are compared by
// their whole relative path. An unknown name gives 0.
float MenuFixture::trimOf(const juce::String& name)
{
    for (const auto& preset : factoryPresets)
        if (juce::String(preset.relativePath).fromLastOccurrenceOf("/", false, false) == name)
            return preset.trim;
    for (const auto& preset : userPresets)
        if (juce::String(preset.relativePath) == name)
            return preset.trim;
    return 0.0f;
}

// Reads the binary ValueTree that writePreset writes. A file without a TRIM child yields an empty
// property, which converts to 0.
float MenuFixture::trimOfFile(const juce::File& file)
{
    juce::MemoryBlock data;
    file.loadFileAsData(data);
    const auto state = juce::ValueTree::readFromData(data.getData(), data.getSize());
    return static_cast<float>(state.getChildWithProperty("id", "TRIM").getProperty("value"));
}

float MenuFixture::liveTrim() const
{
    // The raw value is in parameter units, so -7 set through setLiveTrim reads back as -7.
    return processor->valueTreeState.getRawParameterValue("TRIM")->load();
}

void MenuFixture::setLiveTrim(float value)
{
    auto* parameter = processor->valueTreeState.getParameter("TRIM");
    // setValueNotifyingHost takes a 0 to 1 value, so the real value is normalised first, and
    // listeners such as attachments are notified.
    parameter->setValueNotifyingHost(parameter->convertTo0to1(value));
}

juce::String MenuFixture::labelText() const
{
    const auto& label = *bar->presetLabel;
    // Joins the formatted number and the name with a space, giving for example "00. TIVEX AC GTR".
    return tarnwick::formatPresetNumber(label.index, label.zeroBasedIndex) + " " + label.nameLabel.getText();
}

// Writes the same layout trimOfFile reads: a "Parameters" tree with one PARAM child whose id is
// TRIM. Parent folders are created so nested paths work, and a failed write fails the test.
void MenuFixture::writePreset(const juce::File& file, float trim)
{
    juce::ValueTree state("Parameters");
    state.appendChild(juce::ValueTree("PARAM", {{"id", "TRIM"}, {"value", trim}}), nullptr);
    juce::MemoryOutputStream stream;
    state.writeToStream(stream);
    file.getParentDirectory().createDirectory();
    ASSERT_TRUE(file.replaceWithData(stream.getData(), stream.getDataSize()));
}

// Each case gives what, current, chosen, asksAbout, writes and notSaved in that order. For "a name
// typed without its extension", U/Mine asks about U/Mine.preset and writes it. For "a folder in
// the way", nothing is asked or written and U/Stuck.preset is reported. For the last case,
// U/.preset is written under exactly that name.
const SaveCase saveCases[] = {
    {"a new name", "Rock.preset", "U/Fresh", "", "U/Fresh.preset", ""},
    {"the file the dialog asked about", "Rock.preset", "U/Mine.preset", "", "U/Mine.preset", ""},
    {"a name chosen in another folder", "Rock.preset", "U/Live/Mine.preset", "U/Mine.preset", "U/Mine.preset",
     ""},
    {"a name typed without its extension", "Rock.preset", "U/Mine", "U/Mine.preset", "U/Mine.preset", ""},
    {"a Factory preset under its own name", "lo-fi.preset", "U/lo-fi", "F/lo-fi.preset", "F/lo-fi.preset",
     ""},
    {"a folder in the way", "Rock.preset", "U/Stuck", "", "", "U/Stuck.preset"},
    {"a new name from an Artists preset", "Solo.preset", "U/Fresh", "", "U/Fresh.preset", ""},
    {"a file named just the extension", "Rock.preset", "U/.preset", "", "U/.preset", ""},
};
const size_t numSaveCases = std::size(saveCases);

// Splits on whitespace, upper-cases the first character of each word and keeps only letters and
// digits in the rest. For example, "a new name" becomes "ANewName".
std::string caseName(const char* what)
{
    juce::String name;
    for (const auto& word : juce::StringArray::fromTokens(what, false))
        name << word.substring(0, 1).toUpperCase()
             << word.substring(1).retainCharacters(
                    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    return name.toStdString();
}

std::string saveCaseName(const ::testing::TestParamInfo<SaveCase>& saveCase)
{
    return caseName(saveCase.param.what);
}

// GoogleTest calls this to print a case, so failure messages show its description.
void PrintTo(const SaveCase& saveCase, std::ostream* stream)
{
    *stream << saveCase.what;
}

// These files are added after the base SetUp has built the processor, so the catalogue must be
// loaded again to include them.
void SaveFixture::SetUp()
{
    MenuFixture::SetUp();
    writePreset(user().getChildFile("Rock.preset"), 7.0f);
    writePreset(factory().getChildFile("lo-fi.preset"), 8.0f);
    writePreset(bankFile("A/Solo.preset"), 6.0f);
    user().getChildFile("Live").createDirectory();
    user().getChildFile("Stuck.preset").createDirectory();
    manager().loadCatalogue();
}

// Strips the two-character prefix. "F/" maps to Factory, "A/" to the Artists folder beside
// Factory, and anything else, including "U/", to User. For example, "F/lo-fi.preset" becomes
// Factory/lo-fi.preset.
juce::File SaveFixture::bankFile(const juce::String& name) const
{
    const auto bank = name.startsWith("F/")   ? factory()
                      : name.startsWith("A/") ? factory().getSiblingFile("Artists")
                                              : user();
    return bank.getChildFile(name.substring(2));
}

SaveFixture::Snapshot SaveFixture::snapshot() const
{
    Snapshot shot;
    // Every file under the temporary folder is read, recursively, and keyed by its full path, so
    // writes anywhere in the banks show up.
    for (const auto& file : folder.getFolder().findChildFiles(juce::File::findFiles, true))
        file.loadFileAsData(shot.files[file.getFullPathName()]);
    shot.catalogue = manager().catalogue.toXmlString();
    shot.current = manager().currentPreset;
    shot.slotA = manager().slotA;
    shot.slotB = manager().slotB;
    shot.label = labelText();
    return shot;
}

void SaveFixture::expectUnchangedSince(const Snapshot& before) const
{
    const auto after = snapshot();
    EXPECT_EQ(after.files, before.files);
    EXPECT_EQ(after.catalogue, before.catalogue);
    EXPECT_EQ(after.current, before.current);
    EXPECT_EQ(after.slotA, before.slotA);
    EXPECT_EQ(after.slotB, before.slotB);
    EXPECT_EQ(after.label, before.label);
}

std::vector<juce::String> SaveFixture::filesChangedSince(const Snapshot& before) const
{
    std::vector<juce::String> changed;
    auto files = snapshot().files;
    // The first loop catches changed or removed files, and the second catches new ones. Sorting
    // gives a stable order for comparison.
    for (const auto& [path, content] : before.files)
        if (const auto now = files.find(path); now == files.end() || now->second != content)
            changed.push_back(path);
    for (const auto& [path, content] : files)
        if (before.files.count(path) == 0)
            changed.push_back(path);
    std::sort(changed.begin(), changed.end());
    return changed;
}

void SaveFixture::expectSavedAsCurrent(const juce::File& written) const
{
    juce::MemoryBlock content;
    ASSERT_TRUE(written.loadFileAsData(content)) << written.getFullPathName();
    juce::MemoryBlock live;
    processor->getStateInformation(live);
    // The written bytes must equal the processor's current state, so the save wrote the live
    // settings rather than a file's.
    EXPECT_EQ(content, live);
    EXPECT_EQ(manager().getPresetFile(manager().currentPreset).getFullPathName(), written.getFullPathName());
    EXPECT_EQ(bar->presetLabel->nameLabel.getText(), written.getFileNameWithoutExtension());
}

void SaveQuestionTest::SetUp()
{
    SaveFixture::SetUp();
    // Selecting the preset raises the restored flag; the tick lets the bar follow it. -7 then
    // matches no file's trim, since the files hold 1 to 8.
    manager().selectPreset(node(GetParam().current));
    bar->timerCallback();
    setLiveTrim(-7.0f);
}

void SaveQuestionTest::check(const std::function<void(const juce::File& chosen)>& save)
{
    const auto& c = GetParam();
    const auto chosen = bankFile(c.chosen);
    const auto before = snapshot();

    save(chosen);
    // With a question expected, Cancel (0) must leave everything as in the snapshot. The same save
    // is then repeated and answered OK (1).
    if (juce::String(c.asksAbout).isNotEmpty())
    {
        ASSERT_EQ(desktop.replaceQuestions.size(), 1u);
        EXPECT_EQ(desktop.filesAskedAbout.back().getFullPathName(), bankFile(c.asksAbout).getFullPathName());
        RecordedDesktop::answer(desktop.replaceQuestions, 0);
        expectUnchangedSince(before);

        save(chosen);
        ASSERT_EQ(desktop.replaceQuestions.size(), 1u);
        RecordedDesktop::answer(desktop.replaceQuestions, 1);
    }
    EXPECT_TRUE(desktop.replaceQuestions.empty());

    // A failed save must be reported for the expected file and leave everything unchanged. It
    // returns early because nothing was written to check.
    if (juce::String(c.notSaved).isNotEmpty())
    {
        ASSERT_EQ(desktop.filesNotSaved.size(), 1u);
        EXPECT_EQ(desktop.filesNotSaved.back().getFullPathName(), bankFile(c.notSaved).getFullPathName());
        expectUnchangedSince(before);
        return;
    }
    EXPECT_TRUE(desktop.filesNotSaved.empty());
    expectSavedAsCurrent(bankFile(c.writes));
}
