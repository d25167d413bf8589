#pragma once

// Dispatches the messages that are already waiting on the message thread, without blocking.
void pumpMessages();
