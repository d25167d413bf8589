/*
 * Checks the menu bar that MenuFixture builds: its size, the order and placement of its children,
 * the button pictures, the slot and power switches, the web links and the update notice. Each test
 * either uses the bar made in SetUp or changes the preset manager and calls makeBar for a fresh
 * one. makeBar stops the bar's timer, so no tick runs on its own. pumpMessages lets posted clicks
 * and calls run before a check. RecordedDesktop captures pages and notices as lists instead of
 * opening them. UpdateNoticeTest sends the update query to a LocalHttpServer whose fixed reply
 * decides whether a notice appears.
 */
#include "menu/MenuFixture.h"
#include "support/LocalHttpServer.h"
#include "support/MessagePump.h"

namespace
{
using Bar = tarnwick::MenuComponent;

TEST_F(MenuFixture, BarIsHalfItsPictureWithTheTimerRunningEvery100Ms)
{
    // Every on-screen rectangle below is half its picture bounds, so the bar's own size is the
    // picture's size drawn at half scale.
    EXPECT_EQ(bar->getWidth(), 1163);
    EXPECT_EQ(bar->getHeight(), 47);
    // The background fills the whole bar and is stretched rather than letterboxed to fit it.
    EXPECT_EQ(bar->background->getBounds(), juce::Rectangle<int>(0, 0, 1163, 47));
    EXPECT_EQ(bar->background->getImagePlacement(),
              juce::RectanglePlacement(juce::RectanglePlacement::stretchToFit));
    // makeBar records the interval before stopping the timer, so this reads what the constructor
    // started.
    EXPECT_EQ(startedTimerInterval, 100);
    EXPECT_NE(bar->presetMenu, nullptr);
    // Only the preset menu exists after construction; no file chooser or info window is open yet.
    EXPECT_EQ(bar->fileChooser, nullptr);
    EXPECT_EQ(bar->infoWindow, nullptr);
}

TEST_F(MenuFixture, ChildrenStackBackgroundButtonsLabel)
{
    // 15 children are the background, one per button, then the label; child order is paint order,
    // so the background at index 0 sits behind the rest.
    ASSERT_EQ(bar->getNumChildComponents(), 15);
    EXPECT_EQ(bar->getChildComponent(0), bar->background.get());
    for (int i = 0; i < Bar::numButtons; ++i)
        EXPECT_EQ(bar->getChildComponent(i + 1), &button(i)) << i;
    EXPECT_EQ(bar->getChildComponent(14), bar->presetLabel.get());
    for (int i = 0; i < bar->getNumChildComponents(); ++i)
        EXPECT_TRUE(bar->getChildComponent(i)->isVisible()) << i;
}

TEST_F(MenuFixture, ButtonsSitAtTheirPictureBoundsDrawnAtHalfScale)
{
    struct Place
    {
        juce::Rectangle<int> bounds;
        juce::Rectangle<float> onScreen;
        bool toggles;
    };
    // Each entry gives the button's bounds in picture pixels, the area those bounds cover after
    // the button's transform, and whether a click flips its state. For example, the first entry's
    // bounds (20, 28, 46, 46) halve to (10, 14, 23, 23).
    const Place places[Bar::numButtons] = {
        {{20, 28, 46, 46}, {10, 14, 23, 23}, true},
        {{102, 28, 46, 46}, {51, 14, 23, 23}, false},
        {{158, 25, 45, 45}, {79, 12.5f, 22.5f, 22.5f}, false},
        {{210, 25, 56, 56}, {105, 12.5f, 28, 28}, false},
        {{620, 26, 44, 44}, {310, 13, 22, 22}, false},
        {{710, 26, 44, 44}, {355, 13, 22, 22}, false},
        {{795, 29, 40, 40}, {397.5f, 14.5f, 20, 20}, false},
        {{1490, 29, 40, 40}, {745, 14.5f, 20, 20}, false},
        {{1578, 29, 40, 40}, {789, 14.5f, 20, 20}, false},
        {{1667, 26, 44, 44}, {833.5f, 13, 22, 22}, false},
        {{1755, 32, 35, 35}, {877.5f, 16, 17.5f, 17.5f}, true},
        {{1810, 30, 35, 35}, {905, 15, 17.5f, 17.5f}, false},
        {{1865, 32, 35, 35}, {932.5f, 16, 17.5f, 17.5f}, true},
    };
    for (int i = 0; i < Bar::numButtons; ++i)
    {
        const auto& b = button(i);
        EXPECT_EQ(b.getBounds(), places[i].bounds) << i;
        // transformedBy applies the component's transform to its bounds, so with a 0.5 scale the
        // third button's (158, 25, 45, 45) becomes (79, 12.5, 22.5, 22.5).
        EXPECT_EQ(b.getBounds().toFloat().transformedBy(b.getTransform()), places[i].onScreen) << i;
        EXPECT_EQ(b.getClickingTogglesState(), places[i].toggles) << i;
        EXPECT_TRUE(b.getName().isEmpty());
    }

    const auto& label = *bar->presetLabel;
    EXPECT_EQ(label.getBounds(), juce::Rectangle<int>(856, 31, 608, 40));
    EXPECT_EQ(label.getBounds().toFloat().transformedBy(label.getTransform()),
              juce::Rectangle<float>(428, 15.5f, 304, 20));

    // On screen the power switch covers 10 to 33 across and 14 to 37 down.
    bar->setVisible(true);
    // The point (20, 25) lies above the power button's picture bounds, which start at y 28, but
    // inside its transformed area. The hit therefore proves the bar tests clicks against the
    // transformed area. getComponentAt finds nothing in an invisible component, hence the
    // setVisible call.
    EXPECT_EQ(bar->getComponentAt(20, 25), &button(Bar::powerButton));
}

TEST_F(MenuFixture, ButtonsShowTheirLitPictureOnlyWhereTheyShould)
{
    for (int i = 0; i < Bar::numButtons; ++i)
    {
        const auto& b = button(i);
        EXPECT_TRUE(b.getNormalImage().isValid()) << i;
        EXPECT_TRUE(b.getDownImage().isValid()) << i;
        // Toggling buttons keep their normal picture under the mouse, the others light up.
        EXPECT_EQ(b.getOverImage(), b.getClickingTogglesState() ? b.getNormalImage() : b.getDownImage()) << i;
        // Distinct pictures ensure that the lit state of non-toggling buttons is actually visible.
        EXPECT_NE(b.getNormalImage(), b.getDownImage()) << i;
    }
}

TEST_F(MenuFixture, ActiveSlotLightsItsButtonWithoutAClick)
{
    EXPECT_TRUE(button(Bar::slotAButton).getToggleState());
    EXPECT_FALSE(button(Bar::slotBButton).getToggleState());

    // The slot is changed before a fresh bar is built, so the constructor alone must light slot B.
    // slotA is kept to prove that building the bar does not switch or rewrite the stored slot.
    manager().activeSlot = 1;
    const auto slotA = manager().slotA;
    makeBar();
    pumpMessages();
    EXPECT_FALSE(button(Bar::slotAButton).getToggleState());
    EXPECT_TRUE(button(Bar::slotBButton).getToggleState());
    EXPECT_EQ(manager().activeSlot, 1);
    EXPECT_EQ(manager().slotA, slotA);
}

TEST_F(MenuFixture, PowerSwitchAndParameterFollowEachOther)
{
    ASSERT_NE(bar->powerAttachment, nullptr);
    auto* power = processor->valueTreeState.getParameter("POWER");
    // The switch mirrors the normalised parameter value, lit from 0.5 upwards.
    EXPECT_EQ(button(Bar::powerButton).getToggleState(), power->getValue() >= 0.5f);

    // Parameter changes reach the button without pumping messages, so the attachment updates the
    // button while handling the notification.
    power->setValueNotifyingHost(0.0f);
    EXPECT_FALSE(button(Bar::powerButton).getToggleState());
    power->setValueNotifyingHost(1.0f);
    EXPECT_TRUE(button(Bar::powerButton).getToggleState());

    // triggerClick posts the click as a message, so it only takes effect after the pump.
    button(Bar::powerButton).triggerClick();
    pumpMessages();
    EXPECT_FALSE(button(Bar::powerButton).getToggleState());
    EXPECT_EQ(power->getValue(), 0.0f);
}

TEST_F(MenuFixture, WithoutParameterStateTheBarHasNoPowerAttachment)
{
    // The state pointer is put back afterwards so that teardown and later bars see the processor's
    // parameters again.
    auto* state = manager().valueTreeState;
    manager().valueTreeState = nullptr;
    makeBar();
    EXPECT_EQ(bar->powerAttachment, nullptr);
    manager().valueTreeState = state;
}

TEST_F(MenuFixture, WebSiteAndManualsOpenTheirPages)
{
    // Both clicks are posted and run in order during the pump, so the pages are recorded in click
    // order.
    button(Bar::websiteButton).triggerClick();
    button(Bar::manualsButton).triggerClick();
    pumpMessages();
    ASSERT_EQ(desktop.openedPages.size(), 2u);
    EXPECT_EQ(desktop.openedPages[0].toString(false), TARNWICK_WEBSITE_URL);
    EXPECT_EQ(desktop.openedPages[1].toString(false),
              juce::String(TARNWICK_WEBSITE_URL) + "pages/plug-in-manuals");
}

TEST_F(MenuFixture, ClosingTheBarClearsTheStateRestoredFlag)
{
    // The bar's destructor lowers the manager's restored flag, shown by raising it just before
    // destroying the bar.
    manager().stateRestored = true;
    bar.reset();
    EXPECT_FALSE(manager().stateRestored.load());
}

// The update notice, with the update query answered by a local server.
class UpdateNoticeTest : public MenuFixture
{
protected:
    // The server answers each request with the given body. Its URL is installed before makeBar, so
    // the new bar's query reaches it. Old notices are cleared so that only the new bar's notice is
    // counted.
    void openWithReply(const char* reply)
    {
        server = std::make_unique<LocalHttpServer>(juce::MemoryBlock(reply, strlen(reply)));
        manager().installerServiceUrl = server->getBaseUrl();
        desktop.updateNotices.clear();
        makeBar();
    }

    // The download page is built from the fixed installer service constant, not from the local
    // server's URL, and its last path part is the product code (see the test with "other").
    const juce::String downloadPage =
        juce::String(TARNWICK_INSTALLER_SERVICE_URL) + "installers/win/brantivex";
    std::unique_ptr<LocalHttpServer> server;
};

TEST_F(UpdateNoticeTest, NoNoticeWithoutAnUpdate)
{
    // The fixture's first bar asked a port where nothing listens.
    EXPECT_TRUE(desktop.updateNotices.empty());

    // A "false" reply is still fetched exactly once but shows no notice.
    openWithReply("false");
    EXPECT_EQ(server->getRequests().size(), 1);
    EXPECT_TRUE(desktop.updateNotices.empty());
}

TEST_F(UpdateNoticeTest, OkOpensTheDownloadPageAndCancelOpensNothing)
{
    openWithReply("true");
    ASSERT_EQ(desktop.updateNotices.size(), 1u);
    // Result 0 is Cancel and opens nothing; result 1 below is OK.
    RecordedDesktop::answer(desktop.updateNotices, 0);
    EXPECT_TRUE(desktop.openedPages.empty());

    openWithReply("true");
    RecordedDesktop::answer(desktop.updateNotices, 1);
    ASSERT_EQ(desktop.openedPages.size(), 1u);
    EXPECT_EQ(desktop.openedPages[0].toString(false), downloadPage);
}

TEST_F(UpdateNoticeTest, OkAfterTheBarHasGoneStillOpensTheDownloadPage)
{
    openWithReply("true");
    // The notice's callback outlives the bar and still opens the page once the bar has been
    // destroyed.
    bar.reset();
    RecordedDesktop::answer(desktop.updateNotices, 1);
    ASSERT_EQ(desktop.openedPages.size(), 1u);
    EXPECT_EQ(desktop.openedPages[0].toString(false), downloadPage);
}

TEST_F(UpdateNoticeTest, AnotherProductCodeNamesItsOwnDownloadPage)
{
    // The product code is changed before the bar is built, so the query and the page it leads to
    // use "other".
    manager().pluginCode = "other";
    openWithReply("true");
    RecordedDesktop::answer(desktop.updateNotices, 1);
    ASSERT_EQ(desktop.openedPages.size(), 1u);
    EXPECT_EQ(desktop.openedPages[0].toString(false),
              juce::String(TARNWICK_INSTALLER_SERVICE_URL) + "installers/win/other");
}
} // namespace
