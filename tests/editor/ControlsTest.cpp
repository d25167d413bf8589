#include "EditorFixture.h"

#include "editor/ButtonsSolo.h"

#include <BinaryData.h>

namespace
{
class ControlsTest : public EditorFixture
{
protected:
    juce::ImageButton& soloButton(PanelChild child) const
    {
        return *dynamic_cast<juce::ImageButton*>(panelChild(child).getChildComponent(0));
    }

    static void click(juce::Button& button)
    {
        button.triggerClick();
        pumpMessages();
    }

    // Leftmost and rightmost columns of the thumb in a rendered row of the mix slider.
    std::pair<int, int> thumbColumns(int row) const
    {
        auto& mix = panelChild(mixSliderChild);
        const auto image = mix.createComponentSnapshot(mix.getLocalBounds(), true, 1.0f);
        int first = -1;
        int last = -1;
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt(x, row).getAlpha() > 128)
            {
                first = first < 0 ? x : first;
                last = x;
            }
        return {first, last};
    }
};
} // namespace

TEST_F(ControlsTest, MixThumbMovesInWholePixelsAcrossTheSlider)
{
    const std::tuple<float, int, int> cases[] = {{0.0f, 0, 18}, {0.5f, 41, 59}, {1.0f, 83, 100}};
    for (const auto& [mix, left, right] : cases)
    {
        setParameter("MIX", mix);
        for (const int row : {0, 9, 18})
            EXPECT_EQ(thumbColumns(row), std::make_pair(left, right)) << "MIX " << mix << " row " << row;
    }
}

TEST_F(ControlsTest, MixSliderDrivesTheParameter)
{
    auto& slider = *dynamic_cast<juce::Slider*>(panelChild(mixSliderChild).getChildComponent(0));
    EXPECT_EQ(slider.getBounds(), juce::Rectangle<int>(0, 0, 101, 19));
    slider.setValue(0.25, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ(getParameter("MIX"), 0.25f);
    setParameter("MIX", 0.75f);
    EXPECT_DOUBLE_EQ(slider.getValue(), 0.75);
}

TEST_F(ControlsTest, SoloButtonsToggleTheirOwnParameters)
{
    auto& tube = soloButton(tubeSoloChild);
    auto& solid = soloButton(solidSoloChild);
    EXPECT_EQ(tube.getBounds(), juce::Rectangle<int>(0, 0, 47, 30));

    click(tube);
    EXPECT_EQ(getParameter("TUBE_SOLO"), 1.0f);
    EXPECT_EQ(getParameter("SOLID_SOLO"), 0.0f);
    EXPECT_TRUE(tube.getToggleState());

    click(solid);
    EXPECT_EQ(getParameter("SOLID_SOLO"), 1.0f);
    EXPECT_TRUE(tube.getToggleState()) << "the other button is not reset";

    click(tube);
    EXPECT_EQ(getParameter("TUBE_SOLO"), 0.0f);
    EXPECT_FALSE(tube.getToggleState());
}

TEST_F(ControlsTest, SoloButtonsFollowTheParametersAndShowTheirPictures)
{
    const std::tuple<PanelChild, const char*, const void*, int, const void*, int> cases[] = {
        {tubeSoloChild, "TUBE_SOLO", BinaryData::tube_solo_off_png, BinaryData::tube_solo_off_pngSize,
         BinaryData::tube_solo_on_png, BinaryData::tube_solo_on_pngSize},
        {solidSoloChild, "SOLID_SOLO", BinaryData::solid_solo_off_png, BinaryData::solid_solo_off_pngSize,
         BinaryData::solid_solo_on_png, BinaryData::solid_solo_on_pngSize}};
    for (const auto& [child, parameterId, offData, offSize, onData, onSize] : cases)
    {
        auto& button = soloButton(child);
        EXPECT_TRUE(button.getNormalImage() == juce::ImageCache::getFromMemory(offData, offSize))
            << parameterId;
        EXPECT_TRUE(button.getDownImage() == juce::ImageCache::getFromMemory(onData, onSize)) << parameterId;
        EXPECT_TRUE(button.getOverImage() == button.getNormalImage())
            << parameterId << " hovering changes nothing";

        const auto off = button.createComponentSnapshot(button.getLocalBounds());
        setParameter(parameterId, 1.0f);
        EXPECT_TRUE(button.getToggleState()) << parameterId;
        EXPECT_GT(maxPixelDifference(off, button.createComponentSnapshot(button.getLocalBounds())), 32)
            << parameterId << " lights up";
        setParameter(parameterId, 0.0f);
        EXPECT_FALSE(button.getToggleState()) << parameterId;
        EXPECT_EQ(maxPixelDifference(off, button.createComponentSnapshot(button.getLocalBounds())), 0)
            << parameterId;
    }
}

TEST_F(ControlsTest, SoloButtonWithUndecodablePicturesDrawsNothingButStillWorks)
{
    const char garbage[] = "not a picture";
    ButtonsSolo solo(processor, "TUBE_SOLO");
    solo.setImages(garbage, (int)sizeof(garbage), garbage, (int)sizeof(garbage));
    solo.setSize(47, 30);

    auto& button = *dynamic_cast<juce::Button*>(solo.getChildComponent(0));
    click(button);
    EXPECT_EQ(getParameter("TUBE_SOLO"), 1.0f);
    EXPECT_EQ(maxPixelDifference(solo.createComponentSnapshot(solo.getLocalBounds()),
                                 juce::Image(juce::Image::ARGB, 47, 30, true)),
              0);
}
