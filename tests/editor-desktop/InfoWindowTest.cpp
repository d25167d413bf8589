/*
 * Tests the info window on a real desktop: its size, title bar and buttons, where it draws the
 * version text, and how its close button hands control to its owner. pumpMessages drives the
 * platform queue directly, so the window gets its peer and queued messages run between steps.
 * render and changedArea compare two snapshots to find the pixels that differ, and countPixels
 * counts one exact colour inside a box.
 */
#include "editor/InfoWindow.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

#include <memory>

namespace juce
{
// JUCE's own dispatch of one message from the platform's queue (its Linux message loop).
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
void pumpMessages()
{
    // Stops when the queue is empty or after 1000 messages, so a message that keeps reposting
    // itself cannot hang the test.
    for (int i = 0; i < 1000 && juce::dispatchNextMessageOnSystemQueue(true); ++i)
    {
    }
}

juce::Image render(juce::Component& component)
{
    // Scale 1.0 keeps snapshot pixels aligned with component coordinates, and the image is clipped
    // to the component's bounds.
    return component.createComponentSnapshot(component.getLocalBounds(), true, 1.0f);
}

// The area where two renders of the same size differ.
juce::Rectangle<int> changedArea(const juce::Image& a, const juce::Image& b)
{
    // Starts empty. The first differing pixel seeds the area and later ones grow it by union, so
    // identical images give an empty rectangle.
    juce::Rectangle<int> area;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                area = area.isEmpty() ? juce::Rectangle<int>(x, y, 1, 1) : area.getUnion({x, y, 1, 1});
    return area;
}

int countPixels(const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
{
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += image.getPixelAt(x, y) == colour ? 1 : 0;
    return count;
}
} // namespace

TEST(InfoWindowTest, ShowsThePictureAtTwoFifthsOfItsSize)
{
    const auto picture = juce::ImageCache::getFromMemory(BinaryData::info_png, BinaryData::info_pngSize);
    // The window below is 870×1076. That is two fifths of 2176×2692, which is 870.4×1076.8, with
    // the fractions dropped.
    ASSERT_EQ(picture.getBounds(), juce::Rectangle<int>(0, 0, 2176, 2692));

    InfoWindow window("Info");
    // The window is on the desktop from construction but stays hidden until setVisible.
    EXPECT_TRUE(window.isOnDesktop());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.getName(), "Info");
    EXPECT_TRUE(window.isUsingNativeTitleBar());
    EXPECT_FALSE(window.isResizable());
    const auto style = window.getDesktopWindowStyleFlags();
    EXPECT_NE(style & juce::ComponentPeer::windowHasCloseButton, 0);
    EXPECT_NE(style & juce::ComponentPeer::windowHasMinimiseButton, 0);
    EXPECT_EQ(style & juce::ComponentPeer::windowHasMaximiseButton, 0);

    auto* content = window.getContentComponent();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->getBounds(), juce::Rectangle<int>(0, 0, 870, 1076));
    EXPECT_EQ(window.getBounds().getWidth(), 870);
    EXPECT_EQ(window.getBounds().getHeight(), 1076);

    window.setVisible(true);
    window.centreAroundComponent(nullptr, window.getWidth(), window.getHeight());
    window.setAlwaysOnTop(true);
    // The peer and the showing state arrive through the message queue, so they are checked only
    // after pumping.
    pumpMessages();
    EXPECT_NE(window.getPeer(), nullptr);
    EXPECT_TRUE(window.isShowing());
}

TEST(InfoWindowTest, DrawsTheVersionInLightGreyAtItsPosition)
{
    InfoWindow window("Info");
    // Renders the window before and after moving the version, so only the text at its old and new
    // places should differ.
    const auto atOrigin = render(window);
    window.versionTextPosition = {693, 54};
    const auto placed = render(window);

    const juce::Font font(27.0f, juce::Font::plain);
    // The box is the width of "1.2.1" rounded up plus one pixel, at least 50, and 50 pixels high.
    const auto textWidth = juce::jmax(50, (int)std::ceil(font.getStringWidthFloat("1.2.1")) + 1);
    const juce::Rectangle<int> originBox(0, 0, textWidth, 50);
    const juce::Rectangle<int> versionBox(693, 54, textWidth, 50);
    const auto changed = changedArea(atOrigin, placed);
    // Every changed pixel must lie where the text was drawn or where it is drawn now.
    EXPECT_TRUE(originBox.getUnion(versionBox).contains(changed)) << changed.toString();

    // Compares inside the version box only, in the box's own coordinates, so text.getX() counts
    // from the box's left edge.
    const auto text = changedArea(atOrigin.getClippedImage(versionBox), placed.getClippedImage(versionBox));
    EXPECT_GT(countPixels(placed, versionBox, juce::Colours::lightgrey), 20);
    // Digits of a 27-pixel font, centred vertically in the 50-pixel box.
    EXPECT_GE(text.getHeight(), 14);
    EXPECT_LE(text.getHeight(), 27);
    // 25 is half the box's 50-pixel height.
    EXPECT_NEAR(text.getCentreY(), 25, 4);
    EXPECT_LE(text.getX(), 2) << "left-justified";
    // The whole version is shown, not shortened with an ellipsis.
    EXPECT_GE(text.getWidth(), font.getStringWidthFloat("1.2.1") - 8.0f);
}

TEST(InfoWindowTest, CloseButtonCallsTheOwnersHandler)
{
    auto window = std::make_unique<InfoWindow>("Info");
    window->setVisible(true);
    pumpMessages();

    // Without an owner's handler the close button changes nothing.
    window->userTriedToCloseWindow();
    EXPECT_TRUE(window->isVisible());

    int closes = 0;
    // The handler destroys the window from inside the window's own call, which shows an owner may
    // delete it there.
    window->onClose = [&]
    {
        ++closes;
        window.reset();
    };
    window->userTriedToCloseWindow();
    EXPECT_EQ(closes, 1);
    // The unique_ptr is empty because the handler reset it.
    EXPECT_EQ(window, nullptr);
    // Runs any messages queued during the teardown before a second window is made.
    pumpMessages();

    // A second window still shows, so destroying the first left nothing in the way of a new one.
    window = std::make_unique<InfoWindow>("Info");
    window->setVisible(true);
    pumpMessages();
    EXPECT_TRUE(window->isShowing());
}
