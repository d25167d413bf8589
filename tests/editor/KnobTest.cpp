/*
 * Checks the panel's twelve knobs against a table of bounds, face picture, square side and square
 * offset. The tests cover order and style, the slider range, each drawn face against a picture
 * rescaled to a square and rotated by proportion times KnobPicture::maximumAngle, two-way
 * following of knob and parameter, and that a null picture draws nothing. expectedKnob builds its
 * reference image without the editor, and a rendered knob may differ from it by at most 2 per
 * channel.
 */
#include "EditorFixture.h"

#include "editor/KnobPicture.h"

#include <BinaryData.h>

namespace
{
struct KnobCase
{
    const char* parameterId;
    bool bigFace;
    juce::Rectangle<int> bounds;
    int side;
    juce::Point<float> squareTopLeft;
};

// The table order matches the child order in knobsChild, so index 2 is FREQ_TUBE and index 11 is
// MASTER.
const KnobCase knobCases[] = {
    {"TRIM", false, {57, 74, 47, 46}, 46, {0.5f, 0.0f}},
    {"INPUT_TUBE", false, {130, 72, 47, 40}, 40, {3.5f, 0.0f}},
    {"FREQ_TUBE", true, {187, 59, 93, 67}, 66, {13.5f, 0.5f}},
    {"Q_TUBE", true, {279, 59, 93, 67}, 66, {13.5f, 0.5f}},
    {"GAIN_TUBE", true, {372, 59, 93, 67}, 66, {13.5f, 0.5f}},
    {"OUTPUT_TUBE", false, {473, 72, 47, 40}, 40, {3.5f, 0.0f}},
    {"INPUT_SOLID", false, {637, 72, 47, 40}, 40, {3.5f, 0.0f}},
    {"FREQ_SOLID", true, {690, 59, 93, 67}, 66, {13.5f, 0.5f}},
    {"Q_SOLID", true, {786, 59, 93, 67}, 66, {13.5f, 0.5f}},
    {"GAIN_SOLID", true, {879, 59, 93, 67}, 66, {13.5f, 0.5f}},
    {"OUTPUT_SOLID", false, {976, 72, 47, 40}, 40, {3.5f, 0.0f}},
    {"MASTER", false, {1045, 77, 47, 46}, 46, {0.5f, 0.0f}},
};

// The knob as it should look: the picture squeezed to the square, turned about its centre.
juce::Image expectedKnob(const KnobCase& knob, float angle)
{
    const auto picture =
        knob.bigFace
            ? juce::ImageCache::getFromMemory(BinaryData::knob_big_png, BinaryData::knob_big_pngSize)
            : juce::ImageCache::getFromMemory(BinaryData::knob_small_png, BinaryData::knob_small_pngSize);
    // Rescaling to side×side squeezes the picture square whatever its own aspect.
    const auto square = picture.rescaled(knob.side, knob.side, juce::Graphics::highResamplingQuality);
    juce::Image image(juce::Image::ARGB, knob.bounds.getWidth(), knob.bounds.getHeight(), true);
    juce::Graphics g(image);
    // Integer division first, so side 66 pivots at 33 and side 46 at 23. Every side in the table
    // is even, so nothing is lost.
    const auto half = (float)(knob.side / 2);
    // Turning about the square's own centre before translating keeps the square in place as it
    // rotates.
    g.drawImageTransformed(square, juce::AffineTransform::rotation(angle, half, half)
                                       .translated(knob.squareTopLeft.x, knob.squareTopLeft.y));
    return image;
}

class KnobTest : public EditorFixture
{
protected:
    juce::Slider& knob(size_t index) const
    {
        return *dynamic_cast<juce::Slider*>(panelChild(knobsChild).getChildComponent((int)index));
    }

    static juce::Image render(juce::Component& component)
    {
        return component.createComponentSnapshot(component.getLocalBounds(), true, 1.0f);
    }
};
} // namespace

TEST_F(KnobTest, KnobsArePlacedInTableOrderWithoutTextBoxes)
{
    // The count is checked before indexing so that knob(i) cannot run past the children.
    ASSERT_EQ(panelChild(knobsChild).getNumChildComponents(), 12);
    for (size_t i = 0; i < std::size(knobCases); ++i)
    {
        auto& slider = knob(i);
        EXPECT_EQ(slider.getBounds(), knobCases[i].bounds) << knobCases[i].parameterId;
        EXPECT_EQ(slider.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
        EXPECT_EQ(slider.getTextBoxPosition(), juce::Slider::NoTextBox);
        auto* parameter = processor.valueTreeState.getParameter(knobCases[i].parameterId);
        // The slider's top must equal the parameter's plain maximum, which is normalised 1.0
        // converted.
        EXPECT_FLOAT_EQ((float)slider.getMaximum(), parameter->convertFrom0to1(1.0f))
            << knobCases[i].parameterId;
    }
}

TEST_F(KnobTest, PictureIsSquaredAndTurnedWithTheParameterFromMinimumToMaximum)
{
    for (size_t i = 0; i < std::size(knobCases); ++i)
    {
        const auto& knobCase = knobCases[i];
        auto* parameter = processor.valueTreeState.getParameter(knobCase.parameterId);
        // Tests the minimum, the default and the maximum, all in 0–1 terms.
        const float proportions[] = {0.0f, parameter->getDefaultValue(), 1.0f};
        for (const float proportion : proportions)
        {
            parameter->setValueNotifyingHost(proportion);
            const auto rendered = render(knob(i));
            // The angle grows linearly with the normalised value, so 0 draws the picture unturned.
            const float angle = proportion * KnobPicture::maximumAngle;
            EXPECT_LE(maxPixelDifference(rendered, expectedKnob(knobCase, angle)), 2)
                << knobCase.parameterId << " at " << proportion;
            // At 0 the angle is 0 in both directions, so the mirror check would prove nothing
            // there.
            if (proportion > 0.0f)
            {
                EXPECT_GT(maxPixelDifference(rendered, expectedKnob(knobCase, -angle)), 64)
                    << knobCase.parameterId << " must turn clockwise";
            }
        }
    }
}

TEST_F(KnobTest, KnobAndParameterFollowEachOther)
{
    auto& freq = knob(2);
    setParameter("FREQ_TUBE", 2000.0f);
    // The 0.5 tolerance allows for round-off in the conversion between plain and normalised
    // values.
    EXPECT_NEAR(freq.getValue(), 2000.0, 0.5);

    freq.setValue(1000.0, juce::sendNotificationSync);
    EXPECT_NEAR(getParameter("FREQ_TUBE"), 1000.0f, 0.5f);

    auto& master = knob(11);
    const auto before = getParameter("MASTER");
    // Moving to the minimum and checking that the value changed from before shows the slider
    // actually wrote the parameter.
    master.setValue(master.getMinimum(), juce::sendNotificationSync);
    EXPECT_FLOAT_EQ(getParameter("MASTER"), (float)master.getMinimum());
    EXPECT_NE(getParameter("MASTER"), before);
}

TEST_F(KnobTest, AMissingPictureDrawsNothing)
{
    juce::Image none;
    juce::Image canvas(juce::Image::ARGB, 93, 67, true);
    {
        juce::Graphics g(canvas);
        // Draws the null picture into a 93×67 canvas at a nonzero proportion.
        KnobPicture::draw(g, none, 0, 0, 93, 67, 0.5f);
    }
    // draw must leave the caller's image null rather than create one.
    EXPECT_TRUE(none.isNull());
    EXPECT_EQ(maxPixelDifference(canvas, juce::Image(juce::Image::ARGB, 93, 67, true)), 0);
}
