#include "support/Platform.h"

#ifdef _WIN32
#include <windows.h>

bool runsUnderWine()
{
    return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
}

juce::int64 fileSystemSize(const juce::File& folder)
{
    // The folder's own volume: the framework asks about the drive's root, which under Wine is the build
    // machine's root file system whatever is mounted below it.
    ULARGE_INTEGER total{};
    if (!GetDiskFreeSpaceExW(folder.getFullPathName().toWideCharPointer(), nullptr, &total, nullptr))
        return 0;
    return static_cast<juce::int64>(total.QuadPart);
}
#else
bool runsUnderWine()
{
    return false;
}

juce::int64 fileSystemSize(const juce::File& folder)
{
    return folder.getVolumeTotalSize();
}
#endif
