#pragma once

#include <atomic>

// Dispatches the messages that are already waiting on the message thread, without blocking.
void pumpMessages();

// Dispatches messages on the message thread as they arrive until another thread raises done. Unlike
// JUCE's dispatch loop it posts no quit message, which would stop every later message in the program.
void dispatchMessagesUntil(const std::atomic<bool>& done);
