#include "fuzz/FuzzFolderTree.h"

#include "support/TestProcessor.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
juce::File bankFolder(const juce::File& root, juce::juce_wchar letter)
{
    const auto common = TestProcessor::commonFolderIn(root);
    switch (letter)
    {
    case 'C':
        return common;
    case 'F':
        return common.getChildFile("Presets").getChildFile("Factory");
    case 'A':
        return common.getChildFile("Presets").getChildFile("Artists");
    case 'U':
        return TestProcessor::userPresetFolderIn(root);
    default:
        return {};
    }
}

juce::String bankPath(const juce::File& root, const juce::File& file)
{
    for (const auto letter : {'F', 'A', 'U', 'C'})
    {
        const auto bank = bankFolder(root, letter);
        if (file == bank || file.isAChildOf(bank))
            return juce::String::charToString(letter) + "/" + file.getRelativePathFrom(bank);
    }
    return {};
}

juce::MemoryBlock slice(const juce::MemoryBlock& block, size_t start, size_t end)
{
    return {static_cast<const char*>(block.getData()) + start, end - start};
}

juce::MemoryBlock replaceAll(const juce::MemoryBlock& block, const std::string& from, const std::string& to)
{
    std::string bytes(static_cast<const char*>(block.getData()), block.getSize());
    for (auto at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size()))
        bytes.replace(at, from.size(), to);
    return {bytes.data(), bytes.size()};
}
} // namespace

void FuzzFolderTree::build(const juce::MemoryBlock& input, const juce::File& root)
{
    const std::string bytes(static_cast<const char*>(input.getData()), input.getSize());
    const std::string separatorText(separator);
    std::vector<juce::MemoryBlock> records;
    for (size_t start = 0;;)
    {
        const auto found = bytes.find(separatorText, start);
        const auto end = found != std::string::npos ? found : bytes.size();
        records.emplace_back(bytes.data() + start, end - start);
        if (found == std::string::npos || static_cast<int>(records.size()) > maxEntries)
            break;
        start = end + separatorText.size();
    }

    const auto filesXml = bankFolder(root, 'C').getChildFile("files.xml");
    filesXml.getParentDirectory().createDirectory();
    const auto content = replaceAll(records[0], rootMark, root.getFullPathName().toStdString());
    filesXml.replaceWithData(content.getData(), content.getSize());
    for (size_t i = 1; i < records.size(); ++i)
        addEntry(root, records[i]);
}

// A path of the tree, or an invalid file for a path that names no bank or climbs out of it.
juce::File FuzzFolderTree::resolve(const juce::File& root, const juce::String& path)
{
    auto file = bankFolder(root, path[0]);
    if (file == juce::File() || (path.length() > 1 && path[1] != '/'))
        return {};
    for (const auto& part : juce::StringArray::fromTokens(path.substring(2), "/", ""))
    {
        if (part == "." || part == ".." || part.length() > 64)
            return {};
        if (part.isNotEmpty())
            file = file.getChildFile(part);
    }
    return file;
}

void FuzzFolderTree::addEntry(const juce::File& root, const juce::MemoryBlock& record)
{
    const auto* bytes = static_cast<const char*>(record.getData());
    const auto* lineEnd = static_cast<const char*>(std::memchr(bytes, '\n', record.getSize()));
    const auto lineLength = lineEnd != nullptr ? static_cast<size_t>(lineEnd - bytes) : record.getSize();
    if (lineLength < 2)
        return;
    const auto line = juce::String::fromUTF8(bytes + 1, static_cast<int>(lineLength - 1)).trimStart();
    const auto rest =
        lineEnd != nullptr ? slice(record, lineLength + 1, record.getSize()) : juce::MemoryBlock();

    const auto file = resolve(root, line);
    if (file == juce::File())
        return;
    file.getParentDirectory().createDirectory();

    switch (bytes[0])
    {
    case 'D':
        file.createDirectory();
        break;
    case 'P':
        file.replaceWithData(rest.getData(), rest.getSize());
        if (rest.isEmpty())
            file.create();
        break;
    case 'L':
    {
        const auto target = resolve(root, rest.toString());
        if (target != juce::File())
            target.createSymbolicLink(file, false);
        break;
    }
    default:
        break;
    }
}

juce::MemoryBlock FuzzFolderTree::describe(const juce::File& root)
{
    juce::MemoryOutputStream out;
    juce::MemoryBlock filesXml;
    bankFolder(root, 'C').getChildFile("files.xml").loadFileAsData(filesXml);
    out << replaceAll(filesXml, root.getFullPathName().toStdString(), rootMark);

    for (const auto letter : {'F', 'A', 'U'})
    {
        for (const auto& entry : juce::RangedDirectoryIterator(bankFolder(root, letter), true, "*",
                                                               juce::File::findFilesAndDirectories,
                                                               juce::File::FollowSymlinks::no))
        {
            const auto& file = entry.getFile();
            out << separator;
            if (file.isSymbolicLink())
                out << "L " << bankPath(root, file) << "\n" << bankPath(root, file.getLinkedTarget());
            else if (entry.isDirectory())
                out << "D " << bankPath(root, file);
            else
            {
                out << "P " << bankPath(root, file) << "\n";
                juce::MemoryBlock content;
                file.loadFileAsData(content);
                out << content;
            }
        }
    }
    return out.getMemoryBlock();
}
