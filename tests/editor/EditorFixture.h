#pragma once

#include "editor/PluginAudioProcessorEditor.h"
#include "kit/MenuComponent.h"
#include "support/MessagePump.h"
#include "support/TemporaryFolder.h"
#include "support/TestProcessor.h"

#include <gtest/gtest.h>

#include <memory>

// Panel children in stacking order, bottom first.
enum PanelChild
{
    backgroundChild,
    eyesMeterChild,
    mascotChild,
    powerLightChild,
    inTubeMeterChild,
    outTubeMeterChild,
    inSolidMeterChild,
    outSolidMeterChild,
    outMasterMeterChild,
    knobsChild,
    mixSliderChild,
    tubeSoloChild,
    solidSoloChild,
    freqTubeLabelChild,
    freqSolidLabelChild,
    numPanelChildren
};

// Largest difference of any channel of any pixel; images of different sizes differ by 256.
int maxPixelDifference(const juce::Image& a, const juce::Image& b);

// An editor of a processor that lives in a test folder; the editor is never on the desktop.
class EditorFixture : public ::testing::Test
{
protected:
    EditorFixture();
    ~EditorFixture() override;

    juce::Component& panel() const;
    juce::Component& panelChild(PanelChild child) const;
    // The menu bar across the top, above the panel.
    tarnwick::MenuComponent& menuBar() const;

    template <typename Type>
    Type& panelChildAs(PanelChild child) const
    {
        auto* typed = dynamic_cast<Type*>(&panelChild(child));
        EXPECT_NE(typed, nullptr);
        return *typed;
    }

    // Sets a parameter from its plain value, as the host would.
    void setParameter(const char* parameterId, float plainValue);
    float getParameter(const char* parameterId) const;
    void setMeter(const char* meterId, float value);

    // Runs the poll of the editor and of every meter once.
    void tick();

    juce::Image renderEditor() const;

    TemporaryFolder folder;
    TestProcessor processor{folder.getFolder()};
    std::unique_ptr<PluginAudioProcessorEditor> editor;
};
