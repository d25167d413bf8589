#pragma once

#include <juce_core/juce_core.h>

#include <filesystem>
#include <optional>
#include <string_view>

namespace tarnwick
{
// Paths cross between JUCE's text and the standard library's filesystem here only: as UTF-16 on Windows
// (the narrow form there is the ANSI code page, not UTF-8), as UTF-8 bytes elsewhere.
class NativePath
{
public:
    static std::filesystem::path fromString(const juce::String& path);

    // Empty when the name is not valid text (bytes that are not well-formed UTF-8, or a lone UTF-16
    // surrogate): no JUCE string holds it safely.
    static std::optional<juce::String> toString(const std::filesystem::path& path);

    // True for well-formed UTF-8 only: shortest forms, no encoded surrogates, nothing above U+10FFFF.
    // JUCE's own check lets overlong forms through, which its strings then read as other characters
    // ("\xc0\xaf" as '/', "\xc0\x80" as the end of the text).
    static bool isWellFormedUtf8(std::string_view bytes);

    // The folder's path with every link resolved, or the path as given when it cannot be resolved. Kept in
    // the system's form: a resolved path need not be valid text.
    static std::filesystem::path canonical(const juce::File& folder);
};
} // namespace tarnwick
