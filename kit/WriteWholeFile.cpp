#include "kit/WriteWholeFile.h"

namespace tarnwick
{
bool writeWholeFile(const juce::File& file, const void* data, size_t size)
{
    const juce::TemporaryFile temporary(file, juce::TemporaryFile::useHiddenFile);
    {
        juce::FileOutputStream stream(temporary.getFile());
        if (stream.failedToOpen() || !stream.write(data, size))
            return false;
        // The stream keeps a failed write of its buffer to itself: its status and the size on disk tell.
        stream.flush();
        if (stream.getStatus().failed())
            return false;
    }
    return temporary.getFile().getSize() == static_cast<juce::int64>(size) &&
           temporary.overwriteTargetFileWithTemporary();
}
} // namespace tarnwick
