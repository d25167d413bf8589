#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <filesystem>
#include <string>

// A "files.xml" and a tree of bank folders described by a fuzz input, written under a processor's test
// folders. The input is records separated by separator; the first is the whole "files.xml", each later
// one an entry whose path starts with a bank letter (C common folder, F Factory, A Artists, U User).
// In "files.xml", rootMark stands for the root folder's path, so that inputs do not depend on it.
//   "D F/Rock"                   a folder
//   "P U/Lead.preset\n<bytes>"   a file with the bytes that follow the line
//   "L F/Loop\nF"                a link to another entry of the tree (never outside it)
// Names are taken byte for byte, so they need not be valid UTF-8, as on a real disk.
class FuzzFolderTree
{
public:
    static constexpr const char* separator = "\n@@\n";
    static constexpr const char* rootMark = "@ROOT@";
    static constexpr int maxEntries = 48;

    // Writes the described files under the folders that TestProcessor gives for root.
    static void build(const juce::MemoryBlock& input, const juce::File& root);

    // The input that describes the files and folders now under root's bank folders.
    static juce::MemoryBlock describe(const juce::File& root);

private:
    // The bank folders of a root in the order of the letters "CFAU", worked out once per tree.
    using BankPaths = std::array<std::filesystem::path, 4>;

    static std::filesystem::path resolve(const BankPaths& banks, const std::string& path);
    static void addEntry(const BankPaths& banks, const juce::MemoryBlock& record);
};
