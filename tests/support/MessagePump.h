#pragma once

#include <atomic>

// Dispatches the messages that are waiting on the message thread, at most 1000, without blocking. False
// when messages still wait after that: something keeps posting new ones.
bool pumpMessages();

// Dispatches messages on the message thread as they arrive until another thread raises done. Unlike
// JUCE's dispatch loop it posts no quit message, which would stop every later message in the program.
void dispatchMessagesUntil(const std::atomic<bool>& done);
