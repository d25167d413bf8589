#pragma once

#include <juce_core/juce_core.h>

// Walks bytes in the value-tree stream form the way juce::ValueTree::readFromStream reads them, with the
// same stream primitives but without building a tree, and tells whether the reader can be given them.
// The reader trusts the counts and lengths it finds and allocates from them before reading on, so a few
// bytes can declare gigabytes; it also recurses once per nesting level.
class StateBytesValidator
{
public:
    StateBytesValidator(const void* data, size_t size);

    // False when a declared count or length exceeds the bytes that remain, when the declared properties,
    // children and array elements together outnumber the bytes given, when a count's negation overflows,
    // when nodes and values nest deeper than maxDepth, or when a type or property name would not be
    // written back as read (the writer measures names by their decoded UTF-8, so malformed UTF-8 loses
    // its terminator and the next save no longer reads back).
    bool isSafeToRead();

    static constexpr int maxDepth = 64;

private:
    enum class Node
    {
        valid,
        invalid,
        rejected
    };

    Node readNode(int depth);
    bool readValue(int depth);
    bool readCompressedInt(int& value);
    bool readName(bool& isEmpty);
    bool fits(int declared);
    bool fitsCount(int declared);

    juce::MemoryInputStream stream;
    juce::int64 declaredItems = 0;
};
