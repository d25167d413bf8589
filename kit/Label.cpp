/*
 * Shows a preset's number and its editable name on a dark strip, with the whole component drawn at
 * half scale. The number is painted over the child name label, which edits on double-click. Each
 * edit is stored and passed, with the preset index, to every listener added through addListener.
 */
#include "kit/Label.h"

#include "kit/FormatPresetNumber.h"
#include "kit/LabelTypeface.h"

namespace tarnwick
{
namespace
{
const juce::Colour red(0xFFFF0000);
const juce::Colour dark(0xFF0E0E0E);

// Letters and digits only; the limit keeps names short enough for the label.
constexpr int maximumNameLength = 20;
const char* const allowedCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890";
} // namespace

Label::Label()
{
    setLookAndFeel(&labelLookAndFeel);
    // Editing starts on double-click only, and losing focus keeps the typed text.
    nameLabel.setEditable(false, true, false);
    nameLabel.addListener(this);
    // The half-scale transform shrinks everything drawn, including the name field and its editor.
    setTransform(juce::AffineTransform::scale(0.5f));

    nameLabel.setColour(juce::Label::textColourId, red);
    setColour(juce::Label::outlineColourId, dark);
    setColour(juce::TextEditor::highlightColourId, dark);
    setColour(juce::Label::backgroundColourId, dark);

    nameLabel.onEditorShow = [this]
    {
        if (auto* editor = nameLabel.getCurrentTextEditor())
        {
            editor->setColour(juce::TextEditor::focusedOutlineColourId, dark);
            editor->setColour(juce::TextEditor::highlightColourId, dark);
        }
    };
    addAndMakeVisible(nameLabel);
}

Label::~Label()
{
    // Clears the pointer to the member look-and-feel before that member is destroyed.
    setLookAndFeel(nullptr);
}

void Label::paint(juce::Graphics& g)
{
    g.fillAll(dark);
}

void Label::paintOverChildren(juce::Graphics& g)
{
    auto font = getLabelTypeface();
    font.setHeight(labelFontHeight);
    g.setFont(font);
    g.setColour(red);
    // The number starts 1.5% in and the name field 8% in, so at width 400 they sit at x 6 and x
    // 32.
    const int x = juce::roundToInt(static_cast<float>(getWidth()) * 0.015f);
    g.drawFittedText(formatPresetNumber(index, zeroBasedIndex), x, 0, getWidth() - x, getHeight(),
                     juce::Justification::centredLeft, 1, 0.0f);
}

void Label::resized()
{
    // The field keeps the label's full width, so its right part lies outside and is clipped.
    nameLabel.setBounds(juce::roundToInt(static_cast<float>(getWidth()) * 0.08f), 0, getWidth(), getHeight());
}

void Label::labelTextChanged(juce::Label* changed)
{
    text = changed->getText();
    listeners.call([this](Listener& listener) { listener.labelEdited(index, text); });
}

void Label::editorShown(juce::Label*, juce::TextEditor& editor)
{
    // The restrictions are applied to each editor as it opens.
    editor.setInputRestrictions(maximumNameLength, allowedCharacters);
}

void Label::addListener(Listener* listener)
{
    listeners.add(listener);
}
} // namespace tarnwick
