#include "support/MessagePump.h"

#include <juce_events/juce_events.h>

#include <chrono>
#include <thread>

namespace juce
{
// JUCE's own dispatch of one message from the platform's queue (its Linux message loop).
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

bool pumpMessages()
{
    for (int i = 0; i < 1000; ++i)
        if (!juce::dispatchNextMessageOnSystemQueue(true))
            return true;
    return false;
}

void dispatchMessagesUntil(const std::atomic<bool>& done)
{
    while (!done.load())
        if (!juce::dispatchNextMessageOnSystemQueue(true))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
