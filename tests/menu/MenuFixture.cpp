#include "menu/MenuFixture.h"

#include "kit/FormatPresetNumber.h"
#include "support/MessagePump.h"

namespace
{
struct PresetFile
{
    const char* relativePath;
    float trim;
};

const PresetFile factoryPresets[] = {{"TIVEX AC GTR.preset", 1.0f},
                                     {"Bass/Deep.preset", 2.0f},
                                     {"Bass/Warm.preset", 3.0f},
                                     {"Clean.preset", 4.0f}};
const PresetFile userPresets[] = {{"Mine.preset", 5.0f}};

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

RecordedDesktop::RecordedDesktop() : previous(tarnwick::MenuComponent::desktopCalls)
{
    auto& calls = tarnwick::MenuComponent::desktopCalls;
    calls.openWebPage = [this](const juce::URL& url) { openedPages.push_back(url); };
    calls.showUpdateNotice = [this](juce::ModalComponentManager::Callback* c) { updateNotices.push_back(c); };
    calls.askToDelete = [this](juce::ModalComponentManager::Callback* c) { deleteQuestions.push_back(c); };
}

RecordedDesktop::~RecordedDesktop()
{
    for (auto* box : updateNotices)
        delete box;
    for (auto* box : deleteQuestions)
        delete box;
    tarnwick::MenuComponent::desktopCalls = previous;
}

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
    bar.reset();
    pumpMessages();
}

void MenuFixture::SetUp()
{
    for (const auto& preset : factoryPresets)
        writePreset(factory().getChildFile(preset.relativePath), preset.trim);
    for (const auto& preset : userPresets)
        writePreset(user().getChildFile(preset.relativePath), preset.trim);

    processor = std::make_unique<TestProcessor>(folder.getFolder());
    makeBar();
}

void MenuFixture::makeBar()
{
    bar.reset();
    bar = std::make_unique<tarnwick::MenuComponent>(manager());
    startedTimerInterval = bar->isTimerRunning() ? bar->getTimerInterval() : 0;
    bar->stopTimer();
}

juce::File MenuFixture::factory() const
{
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

float MenuFixture::liveTrim() const
{
    return processor->valueTreeState.getRawParameterValue("TRIM")->load();
}

void MenuFixture::setLiveTrim(float value)
{
    auto* parameter = processor->valueTreeState.getParameter("TRIM");
    parameter->setValueNotifyingHost(parameter->convertTo0to1(value));
}

juce::String MenuFixture::labelText() const
{
    const auto& label = *bar->presetLabel;
    return tarnwick::formatPresetNumber(label.index, label.zeroBasedIndex) + " " + label.nameLabel.getText();
}

void MenuFixture::writePreset(const juce::File& file, float trim)
{
    juce::ValueTree state("Parameters");
    state.appendChild(juce::ValueTree("PARAM", {{"id", "TRIM"}, {"value", trim}}), nullptr);
    juce::MemoryOutputStream stream;
    state.writeToStream(stream);
    file.getParentDirectory().createDirectory();
    ASSERT_TRUE(file.replaceWithData(stream.getData(), stream.getDataSize()));
}
