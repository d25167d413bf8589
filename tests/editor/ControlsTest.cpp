#include "EditorFixture.h"

#include "editor/ButtonsSolo.h"

#include <BinaryData.h>

#include <functional>
#include <limits>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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

// What the host hears of one parameter, in order: 'b' a gesture begins, 'v' the value changes, 'e' the
// gesture ends. Anything about another parameter, or off the message thread, shows as a bracketed note.
class HostRecord : private juce::AudioProcessorListener
{
public:
    HostRecord(juce::AudioProcessor& processorToWatch, int parameterIndexToWatch)
        : processor(processorToWatch), parameterIndex(parameterIndexToWatch)
    {
        processor.addListener(this);
    }
    ~HostRecord() override { processor.removeListener(this); }

    // The events since the last call.
    std::string take() { return std::exchange(events, {}); }

private:
    void record(int index, char event)
    {
        if (index != parameterIndex)
            events += "[parameter " + std::to_string(index) + "]";
        if (!juce::MessageManager::getInstance()->isThisTheMessageThread())
            events += "[off the message thread]";
        events += event;
    }

    void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float) override
    {
        record(index, 'v');
    }
    void audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int index) override
    {
        record(index, 'b');
    }
    void audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int index) override
    {
        record(index, 'e');
    }
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}

    juce::AudioProcessor& processor;
    const int parameterIndex;
    std::string events;
};

// The left mouse button on a component, event by event in the order JUCE delivers them.
class Mouse
{
public:
    explicit Mouse(juce::Component& componentToUse) : component(componentToUse) {}

    void down(juce::Point<float> position, int clicks = 1)
    {
        downPosition = position;
        component.mouseDown(event(position, clicks, false));
    }
    void drag(juce::Point<float> position) { component.mouseDrag(event(position, 1, true)); }
    void up(juce::Point<float> position, int clicks = 1)
    {
        component.mouseUp(event(position, clicks, position != downPosition));
    }

    void click(juce::Point<float> position)
    {
        down(position);
        up(position);
    }

    // The second release is followed by the double-click.
    void doubleClick(juce::Point<float> position)
    {
        click(position);
        down(position, 2);
        up(position, 2);
        component.mouseDoubleClick(event(position, 2, false));
    }

private:
    juce::MouseEvent event(juce::Point<float> position, int clicks, bool dragged) const
    {
        const auto now = juce::Time::getCurrentTime();
        return {juce::Desktop::getInstance().getMainMouseSource(),
                position,
                juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier),
                juce::MouseInputSource::defaultPressure,
                juce::MouseInputSource::defaultOrientation,
                juce::MouseInputSource::defaultRotation,
                juce::MouseInputSource::defaultTiltX,
                juce::MouseInputSource::defaultTiltY,
                &component,
                &component,
                now,
                downPosition,
                now,
                clicks,
                dragged};
    }

    juce::Component& component;
    juce::Point<float> downPosition;
};

// Counts the changes a slider's value announces. A slider given NaN re-posts the change to itself for
// good (NaN never equals NaN), and JUCE's Linux loop dispatches until its queue is empty: past a bound the
// guard sets the value to 0, which ends the loop, so that the fault fails a test instead of hanging it.
class RepostGuard : private juce::Value::Listener
{
public:
    static constexpr int bound = 100;

    explicit RepostGuard(juce::Slider& slider) : value(slider.getValueObject()) { value.addListener(this); }
    ~RepostGuard() override { value.removeListener(this); }

    int changes = 0;

private:
    void valueChanged(juce::Value&) override
    {
        if (++changes == bound)
            value = 0.0;
    }

    juce::Value& value;
};

template <typename Type>
std::vector<Type*> componentsIn(juce::Component& component)
{
    std::vector<Type*> found;
    if (auto* typed = dynamic_cast<Type*>(&component))
        found.push_back(typed);
    for (auto* child : component.getChildren())
    {
        const auto inChild = componentsIn<Type>(*child);
        found.insert(found.end(), inChild.begin(), inChild.end());
    }
    return found;
}

// The controls of an editor: every slider's value, then every button's state (1 on, 0 off).
class ShownValues
{
public:
    explicit ShownValues(juce::Component& editor)
        : sliders(componentsIn<juce::Slider>(editor)), buttons(componentsIn<juce::Button>(editor))
    {
        for (auto* slider : sliders)
            guards.push_back(std::make_unique<RepostGuard>(*slider));
    }

    std::vector<double> read() const
    {
        std::vector<double> values;
        for (auto* slider : sliders)
            values.push_back(slider->getValue());
        for (auto* button : buttons)
            values.push_back(button->getToggleState() ? 1.0 : 0.0);
        return values;
    }

    // Whether a slider re-posted its value past the guard's bound since the last call.
    bool anySliderLooped()
    {
        bool looped = false;
        for (auto& guard : guards)
        {
            looped = looped || guard->changes >= RepostGuard::bound;
            guard->changes = 0;
        }
        return looped;
    }

    const std::vector<juce::Slider*> sliders;
    const std::vector<juce::Button*> buttons;

private:
    std::vector<std::unique_ptr<RepostGuard>> guards;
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

// Hosts record automation from the gestures: a user's drag or click is one gesture around its changes, a
// value the host sets is announced without one and kept as set, and a double-click on a slider returns its
// parameter's default in the slider's own units. A double-click on a switch is two clicks.
TEST_F(ControlsTest, MouseGesturesReachTheHostAsOneGestureAndHostValuesStayAsSet)
{
    struct Case
    {
        const char* parameterId;
        std::function<juce::Component&()> control;
        bool isSwitch;
        float hostValue;        // normalised, set by the host
        float afterDoubleClick; // plain value, after a double-click from the host's value
    };
    const Case cases[] = {
        {"FREQ_TUBE", [this]() -> juce::Component& { return *panelChild(knobsChild).getChildComponent(2); },
         false, 0.25f, 1530.0f},
        {"MIX", [this]() -> juce::Component& { return *panelChild(mixSliderChild).getChildComponent(0); },
         false, 0.25f, 0.5f},
        {"TUBE_SOLO", [this]() -> juce::Component& { return soloButton(tubeSoloChild); }, true, 0.7f, 1.0f},
        {"POWER",
         [this]() -> juce::Component& { return *menuBar().buttons[tarnwick::MenuComponent::powerButton]; },
         true, 0.7f, 1.0f},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.parameterId);
        auto& parameter = *processor.valueTreeState.getParameter(test.parameterId);
        auto& control = test.control();
        const auto centre = control.getLocalBounds().toFloat().getCentre();
        Mouse mouse(control);
        HostRecord host(processor, parameter.getParameterIndex());
        const auto setByHost = [&]
        {
            parameter.setValueNotifyingHost(0.0f);
            host.take();
            parameter.setValueNotifyingHost(test.hostValue);
        };

        setByHost();
        EXPECT_EQ(host.take(), "v") << "a value set by the host";
        EXPECT_EQ(parameter.getValue(), test.hostValue) << "a value set by the host";

        if (test.isSwitch)
        {
            mouse.click(centre);
            EXPECT_EQ(host.take(), "bve") << "a click";
            EXPECT_EQ(parameter.getValue(), 0.0f) << "a click";
        }
        else
        {
            mouse.down(centre);
            for (const float step : {5.0f, 10.0f, 15.0f})
                mouse.drag(centre + juce::Point<float>(step, -step));
            mouse.up(centre + juce::Point<float>(15.0f, -15.0f));
            const auto drag = host.take();
            EXPECT_TRUE(std::regex_match(drag, std::regex("bv+e"))) << "a drag: " << drag;
            EXPECT_GT(parameter.getValue(), test.hostValue) << "a drag";
        }

        setByHost();
        host.take();
        mouse.doubleClick(centre);
        const auto doubleClick = host.take();
        // A slider's first press may already move it, as a press does.
        EXPECT_TRUE(std::regex_match(doubleClick, std::regex(test.isSwitch ? "bvebve" : "(bv*e)+")))
            << "a double-click: " << doubleClick;
        EXPECT_FLOAT_EQ(parameter.convertFrom0to1(parameter.getValue()), test.afterDoubleClick)
            << "a double-click";
        ASSERT_TRUE(pumpMessages());
    }
}

// A host that hands a parameter NaN also hands the NaN to the parameter's listeners, from the message
// thread (the edit controller) or from the audio thread (automation). The parameter keeps its value, the
// controls keep showing it and the message loop runs dry; an editor opened afterwards shows it too.
TEST_F(ControlsTest, NotANumberFromTheHostLeavesEveryControlAsItWas)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    auto controls = std::make_unique<ShownValues>(*editor);
    ASSERT_EQ(controls->sliders.size(), 13u) << "the twelve knobs and the mix slider";
    ASSERT_EQ(controls->buttons.size(), 15u) << "the two solo buttons and the menu bar's thirteen";

    // Off the defaults: every float a quarter up its range, every switch on.
    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost(parameter->isBoolean() ? 1.0f : 0.25f);
    ASSERT_TRUE(pumpMessages());
    const auto shown = controls->read();

    for (auto* parameter : processor.getParameters())
        for (const bool fromAudioThread : {false, true})
        {
            SCOPED_TRACE(parameter->getName(100) + (fromAudioThread ? " from the audio thread" : ""));
            const auto setNaN = [parameter, nan] { parameter->setValueNotifyingHost(nan); };
            if (fromAudioThread)
                std::thread(setNaN).join();
            else
                setNaN();
            EXPECT_TRUE(pumpMessages()) << "the message loop does not run dry";
            EXPECT_FALSE(controls->anySliderLooped()) << "a slider keeps re-posting its value";
            EXPECT_EQ(controls->read(), shown);
        }

    controls.reset();
    editor.reset();
    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost(nan);
    editor = std::make_unique<PluginAudioProcessorEditor>(processor);
    controls = std::make_unique<ShownValues>(*editor);
    EXPECT_TRUE(pumpMessages()) << "the message loop does not run dry";
    EXPECT_FALSE(controls->anySliderLooped()) << "a slider keeps re-posting its value";
    EXPECT_EQ(controls->read(), shown);
}
