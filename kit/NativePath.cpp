/*
 * Converts between juce strings and std::filesystem paths in each platform's native form: wide
 * UTF-16 text on Windows and byte strings elsewhere. toString gives no value for a native path
 * that cannot become text, which means a lone surrogate on Windows or malformed UTF-8 elsewhere.
 * canonical resolves a folder to its real path and falls back to the given path whenever that
 * fails.
 */
#include "kit/NativePath.h"

#include <string>

#if JUCE_WINDOWS
#include <windows.h>
#endif

namespace tarnwick
{
// Walks the bytes one sequence at a time; an ASCII byte is a whole sequence. Leads C0, C1 and F5
// to FF fail, and so does a continuation byte in lead position. Example: E2 82 AC passes, with
// length 3, a second byte in 80..BF and AC after it. E0 80 80 fails because E0 raises the low
// bound to A0.
bool NativePath::isWellFormedUtf8(std::string_view bytes)
{
    for (size_t i = 0; i < bytes.size();)
    {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80)
        {
            ++i;
            continue;
        }

        // The length of the sequence and the range of its second byte; later bytes are 80..BF.
        size_t length = 4;
        unsigned char low = 0x80, high = 0xbf;
        if (lead >= 0xc2 && lead <= 0xdf)
            length = 2;
        else if (lead >= 0xe0 && lead <= 0xef)
            length = 3;
        else if (lead < 0xf0 || lead > 0xf4)
            return false;
        if (lead == 0xe0)
            low = 0xa0; // shortest form
        else if (lead == 0xed)
            high = 0x9f; // no surrogates
        else if (lead == 0xf0)
            low = 0x90; // shortest form
        else if (lead == 0xf4)
            high = 0x8f; // up to U+10FFFF

        // Checked before reading ahead, so a sequence cut off at the end of the view fails.
        if (bytes.size() - i < length)
            return false;
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        if (second < low || second > high)
            return false;
        for (size_t k = 2; k < length; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xc0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

#if JUCE_WINDOWS
std::filesystem::path NativePath::fromString(const juce::String& path)
{
    return std::filesystem::path(path.toWideCharPointer());
}

std::optional<juce::String> NativePath::toString(const std::filesystem::path& path)
{
    const auto& text = path.native();
    for (size_t i = 0; i < text.size(); ++i)
    {
        const auto unit = static_cast<unsigned>(text[i]);
        // A high surrogate followed by a low one is a valid pair, and both units are skipped. Any
        // other unit in D800..DFFF is unpaired and makes the result empty.
        if (unit >= 0xd800 && unit <= 0xdbff && i + 1 < text.size() &&
            static_cast<unsigned>(text[i + 1]) >= 0xdc00 && static_cast<unsigned>(text[i + 1]) <= 0xdfff)
            ++i;
        else if (unit >= 0xd800 && unit <= 0xdfff)
            return std::nullopt;
    }
    return juce::String(text.c_str());
}

std::filesystem::path NativePath::canonical(const juce::File& folder)
{
    // The standard library resolves no junctions or symbolic links on Windows; the handle's final path does.
    const auto given = folder.getFullPathName();
    const auto handle =
        CreateFileW(given.toWideCharPointer(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return fromString(given);

    // When the path does not fit, the first call returns the size it needs, including the
    // terminator. The buffer then grows to that size and the call runs again.
    std::wstring buffer(MAX_PATH, L'\0');
    auto length = GetFinalPathNameByHandleW(handle, buffer.data(), static_cast<DWORD>(buffer.size()),
                                            FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length >= buffer.size())
    {
        buffer.resize(length);
        length = GetFinalPathNameByHandleW(handle, buffer.data(), static_cast<DWORD>(buffer.size()),
                                           FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    }
    CloseHandle(handle);
    // Zero means the call failed; in either case the given path is used unchanged.
    if (length == 0 || length >= buffer.size())
        return fromString(given);

    buffer.resize(length);
    // "\\?\C:\..." for a drive, "\\?\UNC\server\..." for a share.
    if (buffer.rfind(L"\\\\?\\UNC\\", 0) == 0)
        buffer = L"\\\\" + buffer.substr(8);
    else if (buffer.rfind(L"\\\\?\\", 0) == 0)
        buffer = buffer.substr(4);
    return std::filesystem::path(buffer);
}
#else
std::filesystem::path NativePath::fromString(const juce::String& path)
{
    // toStdString gives the UTF-8 bytes of the path.
    return std::filesystem::path(path.toStdString());
}

std::optional<juce::String> NativePath::toString(const std::filesystem::path& path)
{
    const auto& text = path.native();
    if (!isWellFormedUtf8(text))
        return std::nullopt;
    return juce::String::fromUTF8(text.c_str(), static_cast<int>(text.size()));
}

std::filesystem::path NativePath::canonical(const juce::File& folder)
{
    const auto given = fromString(folder.getFullPathName());
    std::error_code error;
    // The error_code overload does not throw on a missing or unreadable path; the given path is
    // returned in that case.
    const auto path = std::filesystem::canonical(given, error);
    return error ? given : path;
}
#endif
} // namespace tarnwick
