/*
 * Lets a test press a button in a message box the way a user would, with one version for Windows
 * and one for other platforms. On Windows a worker thread looks for the system's top-level window
 * by its title, finds the child control whose caption matches the button text, and posts a click
 * to it; meanwhile the main thread pumps messages, and the box's modal loop runs inside that pump.
 * On other platforms the box is a framework AlertWindow, found on the modal component stack by its
 * name, and its TextButton is clicked directly.
 */
#include "menu/DesktopBox.h"

#include "support/MessagePump.h"

#include <juce_gui_basics/juce_gui_basics.h>

#ifdef _WIN32
#include <windows.h>

#include <atomic>
#include <thread>

namespace
{
struct ButtonSearch
{
    std::wstring text;
    HWND found = nullptr;
};

// Called once for each child window; returning FALSE stops the walk at the first caption that
// matches. Captions are read into 64 wide characters, so a button text longer than 63 characters
// cannot match.
BOOL CALLBACK findButton(HWND child, LPARAM parameter)
{
    auto& search = *reinterpret_cast<ButtonSearch*>(parameter);
    wchar_t text[64] = {};
    GetWindowTextW(child, text, 64);
    if (search.text == text)
    {
        search.found = child;
        return FALSE;
    }
    return TRUE;
}
} // namespace

bool answerDesktopBox(const juce::String& title, const juce::String& buttonText)
{
    // The system's box runs its own modal loop inside the next dispatch; another thread presses the button.
    std::atomic<bool> pressed{false};
    std::thread user(
        [&]
        {
            // 1000 tries with a 10 ms sleep between them gives the box about ten seconds to appear
            // before the thread gives up.
            for (int attempt = 0; attempt < 1000 && !pressed; ++attempt)
            {
                if (auto* box = FindWindowW(nullptr, title.toWideCharPointer()))
                {
                    ButtonSearch search{buttonText.toWideCharPointer()};
                    EnumChildWindows(box, findButton, reinterpret_cast<LPARAM>(&search));
                    if (search.found != nullptr)
                    {
                        // The click is posted rather than sent, so it is handled on the thread
                        // that owns the box, inside the box's own modal loop.
                        PostMessageW(search.found, BM_CLICK, 0, 0);
                        pressed = true;
                        return;
                    }
                }
                Sleep(10);
            }
        });
    pumpMessages();
    // The join comes after the pump, so the main thread is never blocked while the box waits for
    // its click; the second pump delivers the messages the closed box left behind.
    user.join();
    pumpMessages();
    return pressed;
}
#else
bool answerDesktopBox(const juce::String& title, const juce::String& buttonText)
{
    // Pumps first, so a box that the code under test asked for through a message is on the modal
    // stack before the search.
    pumpMessages();
    auto& modal = *juce::ModalComponentManager::getInstance();
    for (int i = 0; i < modal.getNumModalComponents(); ++i)
    {
        auto* box = dynamic_cast<juce::AlertWindow*>(modal.getModalComponent(i));
        // Skips modal components that are not AlertWindows and boxes with any other title.
        if (box == nullptr || box->getName() != title)
            continue;
        for (auto* child : box->getChildren())
        {
            if (auto* button = dynamic_cast<juce::TextButton*>(child);
                button && button->getButtonText() == buttonText)
            {
                button->triggerClick();
                // The click, then the box's answer, each arrive as a message.
                pumpMessages();
                pumpMessages();
                return true;
            }
        }
    }
    return false;
}
#endif
