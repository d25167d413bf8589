#pragma once

#include <juce_core/juce_core.h>

// Answers the message box that the code under test has just asked the desktop to show, as a user would:
// finds the box by its title, presses the button with the given text and lets the answer reach the box's
// callback. False when no such box came up. Needs a display: the framework's own box on Linux, the
// system's on Windows.
bool answerDesktopBox(const juce::String& title, const juce::String& buttonText);
