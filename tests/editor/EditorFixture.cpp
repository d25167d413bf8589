/*
 * Implements the editor fixture's helpers: finding the panel, its children and the menu bar by
 * child index, parameter access through the processor's value tree state, a manual tick of each
 * timer-driven component, and pixel comparison of snapshots. The editor is built from the
 * fixture's processor in the constructor. The destructor destroys it first and then drains the
 * message queue.
 */
#include "EditorFixture.h"

#include "editor/IOMeters.h"
#include "editor/TivexEyesMeter.h"

#include <algorithm>

int maxPixelDifference(const juce::Image& a, const juce::Image& b)
{
    // 256 is one more than any channel difference can be, so a size mismatch fails every tolerance
    // check.
    if (a.getBounds() != b.getBounds())
        return 256;

    int largest = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt(x, y);
            const auto q = b.getPixelAt(x, y);
            // Takes the largest channel difference seen so far. For example, ARGB (255,10,20,30)
            // against (250,10,60,30) gives 40.
            largest =
                std::max({largest, std::abs(p.getAlpha() - q.getAlpha()), std::abs(p.getRed() - q.getRed()),
                          std::abs(p.getGreen() - q.getGreen()), std::abs(p.getBlue() - q.getBlue())});
        }
    return largest;
}

EditorFixture::EditorFixture() : editor(std::make_unique<PluginAudioProcessorEditor>(processor)) {}

EditorFixture::~EditorFixture()
{
    // Destroying the editor and then pumping lets messages posted during teardown run while the
    // processor still exists.
    editor.reset();
    pumpMessages();
}

juce::Component& EditorFixture::panel() const
{
    // Child 0 of the editor is the panel and child 1 is the menu bar.
    return *editor->getChildComponent(0);
}

juce::Component& EditorFixture::panelChild(PanelChild child) const
{
    return *panel().getChildComponent(child);
}

tarnwick::MenuComponent& EditorFixture::menuBar() const
{
    auto* bar = dynamic_cast<tarnwick::MenuComponent*>(editor->getChildComponent(1));
    EXPECT_NE(bar, nullptr);
    return *bar;
}

void EditorFixture::setParameter(const char* parameterId, float plainValue)
{
    auto* parameter = processor.valueTreeState.getParameter(parameterId);
    // Converts the plain value to the parameter's 0–1 range before notifying, as a host would.
    parameter->setValueNotifyingHost(parameter->convertTo0to1(plainValue));
}

float EditorFixture::getParameter(const char* parameterId) const
{
    return processor.valueTreeState.getRawParameterValue(parameterId)->load();
}

void EditorFixture::setMeter(const char* meterId, float value)
{
    processor.getMeterValue(meterId)->store(value);
}

void EditorFixture::tick()
{
    // Calls each timer callback directly, so tests need not wait for real timers.
    editor->timerCallback();
    panelChildAs<TivexEyesMeter>(eyesMeterChild).timerCallback();
    for (auto child :
         {inTubeMeterChild, outTubeMeterChild, inSolidMeterChild, outSolidMeterChild, outMasterMeterChild})
        panelChildAs<IOMeters>(child).timerCallback();
}

juce::Image EditorFixture::renderEditor() const
{
    return editor->createComponentSnapshot(editor->getLocalBounds(), true, 1.0f);
}
