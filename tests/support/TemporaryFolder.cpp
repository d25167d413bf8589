#include "support/TemporaryFolder.h"

#include "support/Platform.h"

#include <filesystem>

juce::File TemporaryFolder::smallDisk()
{
    const auto path = juce::SystemStats::getEnvironmentVariable("BRANTIVEX_SMALL_DISK", {});
    if (path.isEmpty())
        return {};
#ifdef _WIN32
    // Under Wine the drive Z: is the build machine's root.
    return juce::File("Z:" + path);
#else
    return juce::File(path);
#endif
}

juce::String TemporaryFolder::smallDiskRefusal()
{
    // tests/support/run-on-small-disk.sh makes one of 256 KiB.
    constexpr juce::int64 largest = 1024 * 1024;
    const auto disk = smallDisk();
    if (disk == juce::File())
        return {};
    const auto size = fileSystemSize(disk);
    if (size > 0 && size <= largest)
        return {};
    return "BRANTIVEX_SMALL_DISK names " + disk.getFullPathName() + ", on a file system of " +
           (size > 0 ? juce::String(size) + " bytes" : juce::String("unknown size")) +
           ": the full-disk tests fill only one of at most " + juce::String(largest) +
           " bytes, such as tests/support/run-on-small-disk.sh makes";
}

TemporaryFolder::TemporaryFolder()
    : folder((smallDisk() != juce::File() && smallDiskRefusal().isEmpty()
                  ? smallDisk()
                  : juce::File::getSpecialLocation(juce::File::tempDirectory))
                 .getChildFile("brantivex-test-" + juce::Uuid().toString()))
{
    folder.createDirectory();
}

TemporaryFolder::~TemporaryFolder()
{
    // Give back write access a test may have taken away, without following links, then delete.
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path root(folder.getFullPathName().toStdString());
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, error);
    for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error))
        if (it->is_directory(error) && !it->is_symlink(error))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(root, error);
}
