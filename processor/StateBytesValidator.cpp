#include "processor/StateBytesValidator.h"

#include <cstring>

namespace
{
// The value markers of juce::var's stream form.
enum Marker : char
{
    intMarker = 1,
    boolTrueMarker = 2,
    boolFalseMarker = 3,
    doubleMarker = 4,
    stringMarker = 5,
    int64Marker = 6,
    arrayMarker = 7,
    binaryMarker = 8
};
} // namespace

StateBytesValidator::StateBytesValidator(const void* data, size_t size)
    : stream(data, data != nullptr ? size : 0, false)
{
}

bool StateBytesValidator::isSafeToRead()
{
    stream.setPosition(0);
    declaredItems = 0;
    return readNode(0) != Node::rejected;
}

// Mirrors ValueTree::readFromStream: an empty type makes the node invalid, a negative property count ends
// the node early, and a child list stops at the first invalid child.
StateBytesValidator::Node StateBytesValidator::readNode(int depth)
{
    if (depth > maxDepth)
        return Node::rejected;
    bool emptyType = false;
    if (!readName(emptyType))
        return Node::rejected;
    if (emptyType)
        return Node::invalid;

    int numProperties = 0;
    if (!readCompressedInt(numProperties))
        return Node::rejected;
    if (numProperties < 0)
        return Node::valid;
    if (!fitsCount(numProperties))
        return Node::rejected;

    for (int i = 0; i < numProperties; ++i)
    {
        bool emptyName = false;
        if (!readName(emptyName) || (!emptyName && !readValue(depth + 1)))
            return Node::rejected;
    }

    int numChildren = 0;
    if (!readCompressedInt(numChildren) || !fitsCount(numChildren))
        return Node::rejected;

    for (int i = 0; i < numChildren; ++i)
    {
        const auto child = readNode(depth + 1);
        if (child != Node::valid)
            return child == Node::rejected ? Node::rejected : Node::valid;
    }
    return Node::valid;
}

// Mirrors var::readFromStream: the count covers the marker and the payload.
bool StateBytesValidator::readValue(int depth)
{
    if (depth > maxDepth)
        return false;

    int numBytes = 0;
    if (!readCompressedInt(numBytes))
        return false;
    if (numBytes <= 0)
        return true;
    if (!fits(numBytes))
        return false;

    switch (stream.readByte())
    {
    case intMarker:
        stream.skipNextBytes(4);
        return true;
    case boolTrueMarker:
    case boolFalseMarker:
        return true;
    case doubleMarker:
    case int64Marker:
        stream.skipNextBytes(8);
        return true;
    case arrayMarker:
    {
        int numElements = 0;
        if (!readCompressedInt(numElements) || !fitsCount(numElements))
            return false;
        for (int i = 0; i < numElements; ++i)
            if (!readValue(depth + 1))
                return false;
        return true;
    }
    default:
        stream.skipNextBytes(numBytes - 1);
        return true;
    }
}

// Mirrors InputStream::readCompressedInt, which negates the magnitude as an int: false for the one
// magnitude whose negation overflows.
bool StateBytesValidator::readCompressedInt(int& value)
{
    value = 0;
    const auto sizeByte = static_cast<juce::uint8>(stream.readByte());
    const int numBytes = sizeByte & 0x7f;
    if (sizeByte == 0 || numBytes > 4)
        return true;

    juce::uint8 magnitude[4] = {};
    if (stream.read(magnitude, numBytes) != numBytes)
        return true;

    const auto number = static_cast<int>(juce::ByteOrder::littleEndianInt(magnitude));
    if ((sizeByte & 0x80) == 0)
        value = number;
    else if (number != std::numeric_limits<int>::min())
        value = -number;
    else
        return false;
    return true;
}

// Reads text as the reader does; false when OutputStream::writeString would not write it back unchanged
// with its terminator.
bool StateBytesValidator::readName(bool& isEmpty)
{
    const auto name = stream.readString();
    isEmpty = name.isEmpty();
    return name.getNumBytesAsUTF8() == std::strlen(name.toRawUTF8());
}

bool StateBytesValidator::fits(int declared)
{
    return declared <= 0 || declared <= stream.getNumBytesRemaining();
}

// A count of items that each take at least one byte: the reader reserves room for children and loops over
// every declared property and element even past the end of the bytes, so the counts of the whole walk
// together must fit too.
bool StateBytesValidator::fitsCount(int declared)
{
    if (!fits(declared))
        return false;
    declaredItems += juce::jmax(0, declared);
    return declaredItems <= stream.getTotalLength();
}
