#include "EditorFixture.h"

#include "editor/ButtonsSolo.h"
#include "editor/HorizontalSlider.h"
#include "editor/IOMeters.h"
#include "editor/Knobs.h"
#include "editor/TivexEyesMeter.h"

namespace
{
struct ExpectedChild
{
    PanelChild child;
    const char* name;
    juce::Rectangle<int> bounds;
    bool (*hasType)(juce::Component&);
};

template <typename Type>
bool is(juce::Component& component)
{
    return dynamic_cast<Type*>(&component) != nullptr;
}

const ExpectedChild expectedChildren[] = {
    {backgroundChild, "background", {0, 0, 1163, 198}, is<juce::ImageComponent>},
    {eyesMeterChild, "eyesMeter", {553, 47, 58, 24}, is<TivexEyesMeter>},
    {mascotChild, "mascot", {536, 18, 93, 117}, is<juce::ImageComponent>},
    {powerLightChild, "powerLight", {20, 13, 116, 20}, is<juce::ImageComponent>},
    {inTubeMeterChild, "inTubeMeter", {102, 48, 105, 18}, is<IOMeters>},
    {outTubeMeterChild, "outTubeMeter", {444, 48, 105, 18}, is<IOMeters>},
    {inSolidMeterChild, "inSolidMeter", {609, 48, 105, 18}, is<IOMeters>},
    {outSolidMeterChild, "outSolidMeter", {946, 48, 105, 18}, is<IOMeters>},
    {outMasterMeterChild, "outMasterMeter", {1017, 51, 105, 18}, is<IOMeters>},
    {knobsChild, "knobs", {0, 0, 1163, 198}, is<Knobs>},
    {mixSliderChild, "mixSlider", {531, 154, 101, 19}, is<HorizontalSlider>},
    {tubeSoloChild, "tubeSolo", {304, 158, 47, 30}, is<ButtonsSolo>},
    {solidSoloChild, "solidSolo", {809, 158, 47, 30}, is<ButtonsSolo>},
    {freqTubeLabelChild, "freqTubeLabel", {207, 24, 58, 10}, is<juce::Label>},
    {freqSolidLabelChild, "freqSolidLabel", {708, 24, 64, 10}, is<juce::Label>},
};

using LayoutTest = EditorFixture;
} // namespace

TEST_F(LayoutTest, EditorIsFixedAtItsSizeWithThePanelBelowTheMenuBar)
{
    EXPECT_EQ(editor->getBounds(), juce::Rectangle<int>(0, 0, 1163, 245));
    EXPECT_FALSE(editor->isResizable());
    EXPECT_EQ(editor->resizableCorner, nullptr);
    EXPECT_EQ(panel().getBounds(), juce::Rectangle<int>(0, 47, 1163, 198));
    EXPECT_TRUE(panel().isVisible());
}

TEST_F(LayoutTest, PanelChildrenAreStackedAndPlacedByTheirFractions)
{
    ASSERT_EQ(panel().getNumChildComponents(), (int)numPanelChildren);
    for (const auto& expected : expectedChildren)
    {
        auto& child = panelChild(expected.child);
        EXPECT_TRUE(expected.hasType(child)) << expected.name;
        EXPECT_EQ(child.getBounds(), expected.bounds) << expected.name;
        EXPECT_TRUE(child.isVisible()) << expected.name;
    }
}

TEST_F(LayoutTest, EachLampMeterShowsItsOwnMeter)
{
    const std::pair<PanelChild, const char*> meters[] = {{inTubeMeterChild, "IN_TUBE"},
                                                         {outTubeMeterChild, "OUT_TUBE"},
                                                         {inSolidMeterChild, "IN_SOLID"},
                                                         {outSolidMeterChild, "OUT_SOLID"},
                                                         {outMasterMeterChild, "OUT_MASTER"}};
    for (const auto& [lit, meterId] : meters)
    {
        for (const auto& [child, id] : meters)
            setMeter(id, id == meterId ? 1.0f : 0.0f);
        tick();
        for (const auto& [child, id] : meters)
            EXPECT_EQ(panelChild(child).getChildComponent(0)->isVisible(), child == lit)
                << meterId << " " << id;
    }
}
