/*
 * Tests the preset number format, the one shared label typeface, the look and feel's fonts and
 * menu colour, and tarnwick::Label. The fixture places a label with the menu bar's bounds, gives
 * it index 3, the text "Old" and one RecordingListener. openEditor and type drive the name field's
 * text editor, so each test sees what the editor's filter kept and which listeners were told when
 * the edit was committed or discarded.
 */
#include "kit/Label.h"
#include "kit/FormatPresetNumber.h"
#include "kit/LabelLookAndFeel.h"
#include "kit/LabelTypeface.h"

#include <gtest/gtest.h>

namespace
{
struct NumberCase
{
    int n;
    bool zeroBased;
    const char* expected;
};

TEST(FormatPresetNumber, GivesAtLeastTwoDigitsAndAFullStop)
{
    // With zeroBased false the number is shifted by one: 8 gives "09." and 9 gives "10.". 99 gives
    // "100.", so two digits is a minimum, not a limit. -1 zero-based expects "0-1.": the two
    // characters "-1" are padded with a leading zero.
    const NumberCase cases[] = {{0, true, "00."},  {0, false, "01."},   {8, false, "09."}, {9, true, "09."},
                                {9, false, "10."}, {99, false, "100."}, {-1, true, "0-1."}};
    for (const auto& c : cases)
        EXPECT_EQ(tarnwick::formatPresetNumber(c.n, c.zeroBased), c.expected) << c.n << " " << c.zeroBased;
}

TEST(LabelTypeface, IsOneEmbeddedTypefaceForTheWholeProcess)
{
    // Two calls must return the same typeface pointer, and its name must differ from the default
    // Font's, which shows it is not the system font.
    const auto first = tarnwick::getLabelTypeface();
    const auto second = tarnwick::getLabelTypeface();
    ASSERT_NE(first.getTypefacePtr(), nullptr);
    EXPECT_EQ(first.getTypefacePtr(), second.getTypefacePtr());
    EXPECT_FLOAT_EQ(first.getHeight(), 14.0f);
    EXPECT_NE(first.getTypefaceName(), juce::Font().getTypefaceName());
}

TEST(LabelLookAndFeel, UsesTheLabelTypefaceAtHeight30OnABlackMenu)
{
    tarnwick::LabelLookAndFeel lookAndFeel;
    juce::Label label;
    const auto labelFont = lookAndFeel.getLabelFont(label);
    const auto menuFont = lookAndFeel.getPopupMenuFont();
    EXPECT_EQ(labelFont.getTypefacePtr(), tarnwick::getLabelTypeface().getTypefacePtr());
    EXPECT_EQ(menuFont.getTypefacePtr(), tarnwick::getLabelTypeface().getTypefacePtr());
    EXPECT_FLOAT_EQ(labelFont.getHeight(), 30.0f);
    EXPECT_FLOAT_EQ(menuFont.getHeight(), 30.0f);
    EXPECT_EQ(lookAndFeel.findColour(juce::PopupMenu::backgroundColourId), juce::Colour(0xFF000000));
}

class RecordingListener : public tarnwick::Label::Listener
{
public:
    // Stores each report as an (index, text) pair, in the order the calls arrive.
    void labelEdited(int index, juce::String text) override { calls.push_back({index, text}); }

    std::vector<std::pair<int, juce::String>> calls;
};

// A label placed as the menu bar places it, with one listener.
class LabelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        label.setBounds(856, 31, 608, 40);
        label.addListener(&listener);
        // The listener tests check that this index 3 comes back unchanged with the committed name.
        label.index = 3;
        label.text = "Old";
        label.nameLabel.setText("Old", juce::dontSendNotification);
    }

    juce::TextEditor& openEditor()
    {
        // showEditor creates the editor that getCurrentTextEditor returns. Tests close it again
        // with hideEditor(true) to discard the edit or hideEditor(false) to commit it.
        label.nameLabel.showEditor();
        auto* editor = label.nameLabel.getCurrentTextEditor();
        EXPECT_NE(editor, nullptr);
        return *editor;
    }

    // Replaces everything in the open editor as a user typing or pasting would.
    juce::String type(const juce::String& typed)
    {
        auto& editor = openEditor();
        editor.selectAll();
        // Text inserted at the caret passes through the editor's input filter, so the returned
        // text is what the filter kept.
        editor.insertTextAtCaret(typed);
        return editor.getText();
    }

    tarnwick::Label label;
    RecordingListener listener;
};

TEST_F(LabelTest, StartsWithNumberOneAndAnEmptyName)
{
    tarnwick::Label fresh;
    EXPECT_EQ(fresh.index, 0);
    EXPECT_FALSE(fresh.zeroBasedIndex);
    EXPECT_TRUE(fresh.text.isEmpty());
    EXPECT_TRUE(fresh.nameLabel.getText().isEmpty());
    // Index 0 without zero-based numbering is shown as 1.
    EXPECT_EQ(tarnwick::formatPresetNumber(fresh.index, fresh.zeroBasedIndex), "01.");
}

TEST_F(LabelTest, LayoutIsAtHalfScaleWithTheNameFieldReachingPastTheRightEdge)
{
    EXPECT_EQ(label.getTransform().mat00, 0.5f);
    EXPECT_EQ(label.getTransform().mat11, 0.5f);
    EXPECT_EQ(label.getTransform().mat01, 0.0f);
    EXPECT_EQ(label.getTransform().mat02, 0.0f);
    // The bounds are halved by the 0.5 transform: 856/2 = 428 and 608/2 = 304, while y runs from
    // 15.5 to 35.5, which encloses 15 to 36, a height of 21.
    EXPECT_EQ(label.getBoundsInParent(), juce::Rectangle<int>(428, 15, 304, 21));
    // In the label's own coordinates the field starts at 49 and is 608 wide, so it ends at 657,
    // past the label's width of 608.
    EXPECT_EQ(label.nameLabel.getBounds(), juce::Rectangle<int>(49, 0, 608, 40));
    EXPECT_EQ(label.nameLabel.getParentComponent(), &label);
    EXPECT_TRUE(label.nameLabel.isVisible());
    EXPECT_TRUE(label.nameLabel.isEditableOnDoubleClick());
    EXPECT_FALSE(label.nameLabel.isEditableOnSingleClick());
    // Losing focus keeps the typed text instead of throwing it away.
    EXPECT_FALSE(label.nameLabel.doesLossOfFocusDiscardChanges());
}

TEST_F(LabelTest, Colours)
{
    EXPECT_EQ(label.nameLabel.findColour(juce::Label::textColourId), juce::Colour(0xFFFF0000));
    EXPECT_EQ(label.findColour(juce::Label::outlineColourId), juce::Colour(0xFF0E0E0E));
    EXPECT_EQ(label.findColour(juce::TextEditor::highlightColourId), juce::Colour(0xFF0E0E0E));
    EXPECT_EQ(label.findColour(juce::Label::backgroundColourId), juce::Colour(0xFF0E0E0E));

    auto& editor = openEditor();
    EXPECT_EQ(editor.findColour(juce::TextEditor::focusedOutlineColourId), juce::Colour(0xFF0E0E0E));
    EXPECT_EQ(editor.findColour(juce::TextEditor::highlightColourId), juce::Colour(0xFF0E0E0E));
    EXPECT_EQ(editor.getFont().getTypefacePtr(), tarnwick::getLabelTypeface().getTypefacePtr());
    // Discards the edit so the editor is not left open.
    label.nameLabel.hideEditor(true);
}

TEST_F(LabelTest, PaintsTheNumberInRedOnDarkAndTheNameField)
{
    label.index = 7;
    label.zeroBasedIndex = true;
    label.nameLabel.setText("", juce::dontSendNotification);
    // A snapshot at scale 1 of the local bounds, so pixel coordinates are the label's own 608 by
    // 40.
    const auto image = label.createComponentSnapshot(label.getLocalBounds(), false, 1.0f);

    // Left of the number and right of the name: the dark background.
    EXPECT_EQ(image.getPixelAt(2, 20).getARGB(), 0xFF0E0E0Eu);
    EXPECT_EQ(image.getPixelAt(600, 20).getARGB(), 0xFF0E0E0Eu);

    // The digits "07." lie between x = 9 and the name field at 49 and are drawn in red.
    bool anyRed = false;
    for (int x = 9; x < 49; ++x)
        for (int y = 0; y < 40; ++y)
        {
            const auto pixel = image.getPixelAt(x, y);
            // The loose thresholds accept anti-aliased edge pixels of the red digits.
            anyRed = anyRed || (pixel.getRed() > 200 && pixel.getGreen() < 40 && pixel.getBlue() < 40);
        }
    EXPECT_TRUE(anyRed);
}

TEST_F(LabelTest, InputIsLimitedToTwentyLettersAndDigits)
{
    struct Case
    {
        const char* typed;
        const char* kept;
    };
    // Spaces and punctuation are dropped, and accented letters are dropped too: "été" keeps only
    // "t". Text is then cut to 20 characters: "Lead - Solo / 2 ABCDEFGHIJKLMNOP" keeps "LeadSolo2"
    // (9 characters) plus "ABCDEFGHIJK" (11).
    const Case cases[] = {
        {"Warm", "Warm"},
        {"wWvV", "wWvV"},
        {"Deep Bass 2", "DeepBass2"},
        {"a.b-c_d!e/f", "abcdef"},
        {"\xc3\xa9t\xc3\xa9", "t"},
        {"12345678901234567890", "12345678901234567890"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRST"},
        {"Lead - Solo / 2 ABCDEFGHIJKLMNOP", "LeadSolo2ABCDEFGHIJK"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(type(juce::CharPointer_UTF8(c.typed)), c.kept) << c.typed;
        // Discards each case so the next one starts from a newly opened editor.
        label.nameLabel.hideEditor(true);
    }
}

TEST_F(LabelTest, TwentyFirstCharacterChangesNothing)
{
    auto& editor = openEditor();
    editor.selectAll();
    editor.insertTextAtCaret("abcdefghijklmnopqrst");
    // Once the field holds 20 characters, an extra character is refused.
    editor.insertTextAtCaret("u");
    EXPECT_EQ(editor.getText(), "abcdefghijklmnopqrst");
    label.nameLabel.hideEditor(true);
}

TEST_F(LabelTest, CommittedNameIsReportedWithTheUnchangedNumber)
{
    type("Warm");
    // Committing tells the listener once, with index 3.
    label.nameLabel.hideEditor(false);

    ASSERT_EQ(listener.calls.size(), 1u);
    EXPECT_EQ(listener.calls[0].first, 3);
    EXPECT_EQ(listener.calls[0].second, "Warm");
    EXPECT_EQ(label.text, "Warm");
    EXPECT_EQ(label.nameLabel.getText(), "Warm");
    EXPECT_EQ(label.index, 3);
}

TEST_F(LabelTest, EveryListenerIsToldOnceLastAddedFirst)
{
    std::vector<int> order;
    struct Ordered : tarnwick::Label::Listener
    {
        Ordered(std::vector<int>& o, int i) : order(o), id(i) {}
        void labelEdited(int, juce::String) override { order.push_back(id); }
        std::vector<int>& order;
        int id;
    } first(order, 1), second(order, 2);
    label.addListener(&first);
    label.addListener(&second);
    // Adding first a second time does not register it twice: each listener appears once in order.
    label.addListener(&first);

    type("Deep");
    label.nameLabel.hideEditor(false);
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
    EXPECT_EQ(listener.calls.size(), 1u);
}

TEST_F(LabelTest, EscapeUnchangedCommitAndProgrammaticTextTellNoListener)
{
    type("Warm");
    // Discarding restores "Old".
    label.nameLabel.hideEditor(true);
    EXPECT_EQ(label.nameLabel.getText(), "Old");

    type("Old");
    // Committing text equal to the old name reports nothing.
    label.nameLabel.hideEditor(false);

    // A change made in code without notification is not an edit.
    label.nameLabel.setText("Other", juce::dontSendNotification);

    EXPECT_TRUE(listener.calls.empty());
    EXPECT_EQ(label.text, "Old");
}
} // namespace
