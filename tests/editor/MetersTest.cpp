#include "EditorFixture.h"

#include "editor/IOMeters.h"
#include "editor/TivexEyesMeter.h"

#include <BinaryData.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
enum class Lamp
{
    none,
    low,
    mid,
    high
};

class MetersTest : public EditorFixture
{
protected:
    // Which lamp a meter shows, judged by its lamp child's visibility and picture.
    static Lamp lampOf(juce::Component& meter)
    {
        auto& lamp = *dynamic_cast<juce::ImageComponent*>(meter.getChildComponent(0));
        if (!lamp.isVisible())
            return Lamp::none;
        const auto& image = lamp.getImage();
        if (image ==
            juce::ImageCache::getFromMemory(BinaryData::meter_low_png, BinaryData::meter_low_pngSize))
            return Lamp::low;
        if (image ==
            juce::ImageCache::getFromMemory(BinaryData::meter_mid_png, BinaryData::meter_mid_pngSize))
            return Lamp::mid;
        if (image ==
            juce::ImageCache::getFromMemory(BinaryData::meter_high_png, BinaryData::meter_high_pngSize))
            return Lamp::high;
        ADD_FAILURE() << "lamp shows an unknown picture";
        return Lamp::none;
    }

    juce::Colour eyesColour(double level)
    {
        setMeter("OUT_MASTER", (float)level);
        tick();
        auto& eyes = panelChild(eyesMeterChild);
        const auto image = eyes.createComponentSnapshot(eyes.getLocalBounds(), true, 1.0f);
        const auto colour = image.getPixelAt(0, 0);
        EXPECT_EQ(image.getPixelAt(image.getWidth() - 1, image.getHeight() - 1), colour) << "a single colour";
        return colour;
    }

    // Mascot pixels over the eye meter that let it show through, in panel coordinates, with the
    // mascot's own premultiplied colour there.
    std::vector<std::pair<juce::Point<int>, juce::PixelARGB>> eyePixels() const
    {
        auto& mascot = panelChild(mascotChild);
        const auto image = mascot.createComponentSnapshot(mascot.getLocalBounds(), true, 1.0f);
        const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readOnly);
        const auto eyesBox = panelChild(eyesMeterChild).getBounds();
        std::vector<std::pair<juce::Point<int>, juce::PixelARGB>> found;
        for (int y = eyesBox.getY(); y < eyesBox.getBottom(); ++y)
            for (int x = eyesBox.getX(); x < eyesBox.getRight(); ++x)
            {
                const auto local = juce::Point<int>(x, y) - mascot.getPosition();
                const auto pixel =
                    *reinterpret_cast<const juce::PixelARGB*>(pixels.getPixelPointer(local.x, local.y));
                if (pixel.getAlpha() >= 32 && pixel.getAlpha() <= 160)
                    found.push_back({{x, y}, pixel});
            }
        return found;
    }
};

struct LampCase
{
    float peak;
    Lamp lamp;
};
} // namespace

TEST_F(MetersTest, LampFollowsThePeakInDecibels)
{
    const LampCase cases[] = {{1.0f, Lamp::high},   {0.5f, Lamp::mid},    {0.1f, Lamp::low},
                              {0.001f, Lamp::none}, {0.0f, Lamp::none},   {1.5f, Lamp::high},
                              {0.708f, Lamp::high}, {0.7079f, Lamp::mid}, {0.3163f, Lamp::mid},
                              {0.3162f, Lamp::low}, {0.0032f, Lamp::low}, {0.0031f, Lamp::none},
                              {0.2f, Lamp::low}};
    IOMeters meter(processor, "IN_TUBE");
    meter.setSize(105, 18);
    for (const auto& [peak, lamp] : cases)
    {
        setMeter("IN_TUBE", peak);
        meter.timerCallback();
        EXPECT_EQ(lampOf(meter), lamp) << peak;
    }
}

TEST_F(MetersTest, LampBoundsAreInclusiveBelow)
{
    IOMeters meter(processor, "OUT_SOLID");
    meter.setSize(105, 18);
    const std::pair<float, Lamp> cases[] = {
        {-50.0f, Lamp::low},   {-50.001f, Lamp::none},
        {-10.0f, Lamp::mid},   {-10.001f, Lamp::low},
        {-3.0f, Lamp::high},   {-3.001f, Lamp::mid},
        {-100.0f, Lamp::none}, {std::numeric_limits<float>::quiet_NaN(), Lamp::none},
        {6.0f, Lamp::high}};
    for (const auto& [decibels, lamp] : cases)
    {
        meter.updateLamp(decibels);
        EXPECT_EQ(lampOf(meter), lamp) << decibels;
    }
}

TEST_F(MetersTest, NewLampShowsNothingAndPowerOffHidesIt)
{
    IOMeters meter(processor, "OUT_MASTER");
    meter.setSize(105, 18);
    setMeter("OUT_MASTER", 1.0f);
    EXPECT_EQ(lampOf(meter), Lamp::none) << "before the first tick";

    meter.timerCallback();
    EXPECT_EQ(lampOf(meter), Lamp::high);
    EXPECT_EQ(meter.getChildComponent(0)->getBounds(), meter.getLocalBounds());

    setParameter("POWER", 0.0f);
    meter.timerCallback();
    EXPECT_EQ(lampOf(meter), Lamp::none);
}

TEST_F(MetersTest, EyeColourMovesFromOrangeTowardRedInEightBitSteps)
{
    const std::pair<double, const char*> cases[] = {
        {0.0, "ffea9f11"}, {0.1, "ffea9211"},   {0.25, "ffea8111"}, {0.5, "ffea6311"}, {0.75, "ffea4511"},
        {0.9, "ffea3311"}, {0.999, "ffea2711"}, {1.0, "ffea2711"},  {3.0, "ffea2711"}};
    for (const auto& [level, colour] : cases)
        EXPECT_EQ(eyesColour(level).toString(), colour) << level;

    setParameter("POWER", 0.0f);
    EXPECT_EQ(eyesColour(0.5).toString(), "ff696969");
}

TEST_F(MetersTest, EyeColourShowsThroughTheMascotsEyes)
{
    const auto eyes = eyePixels();
    ASSERT_GE(eyes.size(), 10u) << "the mascot's eyes must lie over the eye meter";

    const std::pair<double, int> cases[] = {{0.0, 0x9f},  {0.1, 0x92}, {0.25, 0x81}, {0.5, 0x63},
                                            {0.75, 0x45}, {0.9, 0x33}, {1.0, 0x27}};
    for (const auto& [level, green] : cases)
    {
        setMeter("OUT_MASTER", (float)level);
        tick();
        const auto image = renderEditor();
        // Undo the mascot's blend: seen = mascot + (1 - alpha) * meter.
        for (const auto& [point, mascot] : eyes)
        {
            const auto seen = image.getPixelAt(point.x, point.y + panel().getY());
            const double through = 1.0 - mascot.getAlpha() / 255.0;
            EXPECT_NEAR((seen.getRed() - mascot.getRed()) / through, 0xea, 3.0) << level;
            EXPECT_NEAR((seen.getGreen() - mascot.getGreen()) / through, green, 3.0) << level;
            EXPECT_NEAR((seen.getBlue() - mascot.getBlue()) / through, 0x11, 3.0) << level;
        }
    }
}

TEST_F(MetersTest, ReadOutsAndPowerLightFollowPowerAndFrequencies)
{
    auto& tubeLabel = panelChildAs<juce::Label>(freqTubeLabelChild);
    auto& solidLabel = panelChildAs<juce::Label>(freqSolidLabelChild);
    auto& light = panelChild(powerLightChild);
    const auto orange = juce::Colour(0xffea9f11);

    EXPECT_EQ(tubeLabel.getText(), "1530 Hz");
    EXPECT_EQ(solidLabel.getText(), "7000 Hz");
    EXPECT_EQ(tubeLabel.getFont().getHeight(), 13.0f);
    EXPECT_EQ(tubeLabel.getJustificationType().getFlags(), juce::Justification::horizontallyCentred);
    EXPECT_FALSE(tubeLabel.isEditable());

    setParameter("POWER", 0.0f);
    EXPECT_TRUE(light.isVisible()) << "unchanged until the first tick";
    EXPECT_EQ(tubeLabel.findColour(juce::Label::textColourId), orange);

    tick();
    EXPECT_FALSE(light.isVisible());
    EXPECT_EQ(tubeLabel.findColour(juce::Label::textColourId), juce::Colours::dimgrey);
    EXPECT_EQ(solidLabel.findColour(juce::Label::textColourId), juce::Colours::dimgrey);

    setParameter("FREQ_TUBE", 1531.0f);
    setParameter("FREQ_SOLID", 12000.0f);
    tick();
    EXPECT_EQ(tubeLabel.getText(), "1531 Hz");
    EXPECT_EQ(solidLabel.getText(), "12000 Hz");

    setParameter("POWER", 1.0f);
    tick();
    EXPECT_TRUE(light.isVisible());
    EXPECT_EQ(tubeLabel.findColour(juce::Label::textColourId), orange);
    EXPECT_EQ(solidLabel.findColour(juce::Label::textColourId), orange);
}
