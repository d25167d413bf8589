#pragma once

#include <juce_core/juce_core.h>

namespace tarnwick
{
// Replaces the file's content with the bytes, whole or not at all: they go to a hidden temporary file beside
// it, which is moved over the file only once every byte is known to be on disk. On any failure (a full disk,
// a read-only folder) the file keeps its bytes and no temporary file stays behind. False on failure.
bool writeWholeFile(const juce::File& file, const void* data, size_t size);
} // namespace tarnwick
