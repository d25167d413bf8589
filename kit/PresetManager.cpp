#include "kit/PresetManager.h"

#include "kit/MenuAudioProcessor.h"
#include "kit/NativePath.h"
#include "kit/PresetNameComparator.h"
#include "kit/WriteWholeFile.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace tarnwick
{
namespace
{
const juce::Identifier filesType{"Files"};
const juce::Identifier folderType{"presets"};
const juce::Identifier presetType{"preset"};
const juce::Identifier nameProperty{"name"};
const juce::Identifier pathProperty{"path"};
const juce::Identifier bankTypes[] = {"Factory", "Artists", "User"};
const juce::String placeholderName{"Unnamed.preset"};
const juce::String updateVersion{"1.2.1"};

void makeSureFolderExists(const juce::File& folder)
{
    if (folder.getFullPathName().isEmpty() || !folder.exists())
        folder.createDirectory();
}

// JUCE's XML reader never returns from a processing instruction followed by text inside an element
// ("<Files><?x?>a"), and steps past the end of text on malformed UTF-8; "files.xml" holds neither, so
// such a file counts as unreadable. Overlong forms count as malformed: the reader takes "\xc0\xbc" for
// '<', which the search for "<?" below would miss.
std::unique_ptr<juce::XmlElement> parseCatalogueFile(const juce::File& file)
{
    // The reader parses the file's bytes as they are (UTF-16 aside, which is then malformed UTF-8 too).
    juce::MemoryBlock bytes;
    if (!file.loadFileAsData(bytes))
        return {};
    const std::string text(static_cast<const char*>(bytes.getData()), bytes.getSize());
    if (!NativePath::isWellFormedUtf8(text))
        return {};
    auto root = text.find('<');
    while (root != std::string::npos && root + 1 < text.size() &&
           (text[root + 1] == '?' || text[root + 1] == '!'))
        root = text.find('<', root + 1);
    if (root != std::string::npos && text.find("<?", root) != std::string::npos)
        return {};
    return juce::XmlDocument::parse(file);
}

// The entry of a folder with the given name, joined as text: getChildFile would take a name that starts
// with "~" for a home folder, and one that starts with a separator for a path of its own.
juce::File childOf(const juce::File& folder, const juce::String& name)
{
    return juce::File(juce::File::addTrailingSeparator(folder.getFullPathName()) + name);
}

juce::String lastPathComponent(const juce::File& file)
{
    return file.getFullPathName().fromLastOccurrenceOf(juce::File::getSeparatorString(), false, false);
}

// True when the folder is one of the folders being scanned or contains one of them, as a link back
// into the tree makes it. Compared in the system's form, which a folder whose name is not text has too.
bool leadsBack(const std::filesystem::path& folder, const std::vector<std::filesystem::path>& chain)
{
    const auto& path = folder.native();
    auto prefix = path;
    if (prefix.empty() || prefix.back() != std::filesystem::path::preferred_separator)
        prefix += std::filesystem::path::preferred_separator;
    return std::any_of(chain.begin(), chain.end(),
                       [&](const std::filesystem::path& scanned)
                       {
                           const auto& text = scanned.native();
                           return text == path || text.compare(0, prefix.size(), prefix) == 0;
                       });
}

// Folders that lead back into the chain being scanned are left out, so a looping tree still gives a
// finite catalogue.
juce::ValueTree scanFolderChain(const juce::File& folder, std::vector<std::filesystem::path>& chain)
{
    juce::StringArray subFolders;
    juce::StringArray presets;
    // JUCE's directory iterator reads past the end of a name that is not valid UTF-8, and no JUCE string
    // holds such a name safely: those entries are left out.
    std::error_code error;
    for (std::filesystem::directory_iterator it(NativePath::fromString(folder.getFullPathName()), error), end;
         !error && it != end; it.increment(error))
    {
        const auto name = NativePath::toString(it->path().filename());
        if (!name.has_value())
            continue;
        const auto file = childOf(folder, *name);
        if (file.isDirectory())
            subFolders.add(file.getFullPathName());
        else if (file.hasFileExtension("preset"))
            presets.add(file.getFullPathName());
    }
    subFolders.sortNatural();
    presets.sortNatural();

    juce::ValueTree node(folderType);
    node.setProperty(nameProperty, lastPathComponent(folder), nullptr);

    chain.push_back(NativePath::canonical(folder));
    for (const auto& path : subFolders)
    {
        const juce::File subFolder(path);
        if (!leadsBack(NativePath::canonical(subFolder), chain))
            node.appendChild(scanFolderChain(subFolder, chain), nullptr);
    }
    chain.pop_back();

    for (const auto& path : presets)
    {
        juce::ValueTree preset(presetType);
        preset.setProperty(nameProperty, lastPathComponent(juce::File(path)), nullptr);
        preset.setProperty(pathProperty, path, nullptr);
        node.appendChild(preset, nullptr);
    }

    PresetNameComparator comparator;
    node.sort(comparator, nullptr, false);
    return node;
}
} // namespace

PresetManager::PresetManager(juce::AudioProcessor& processorToUse, juce::File commonFolderToUse,
                             juce::File userPresetFolderToUse,
                             juce::AudioProcessorValueTreeState* valueTreeStateToUse, juce::String name,
                             juce::String code)
    : pluginCode(std::move(code)),
      processor(processorToUse), folders{std::move(commonFolderToUse), std::move(userPresetFolderToUse)},
      pluginName(std::move(name)), valueTreeState(valueTreeStateToUse)
{
    loadCatalogue();
}

//==============================================================================
juce::File PresetManager::getFolder(int type)
{
    juce::File folder;
    if (type == 0)
        folder = commonFolder;
    else if (type == 1)
        folder = getFolder(0).getChildFile("Presets").getChildFile("Factory");
    else if (type == 2)
        folder = getFolder(0).getChildFile("Presets").getChildFile("Artists");
    else if (type == 3)
        folder = userPresetFolder;

    makeSureFolderExists(folder);
    return folder;
}

juce::ValueTree PresetManager::scanFolder(const juce::File& folder)
{
    std::vector<std::filesystem::path> chain;
    return scanFolderChain(folder, chain);
}

juce::ValueTree PresetManager::buildCatalogue()
{
    juce::ValueTree root(filesType);
    for (int bank = 0; bank < 3; ++bank)
    {
        juce::ValueTree bankNode(bankTypes[bank]);
        bankNode.appendChild(scanFolder(getFolder(bank + 1)), nullptr);
        root.appendChild(bankNode, nullptr);
    }
    return root;
}

void PresetManager::loadCatalogue()
{
    makeSureFolderExists(commonFolder);
    const auto file = commonFolder.getChildFile("files.xml");
    if (!file.existsAsFile())
    {
        catalogue = juce::ValueTree(filesType);
        writeCatalogue();
    }
    else if (const auto xml = parseCatalogueFile(file);
             xml != nullptr && xml->hasTagName(filesType.toString()))
    {
        catalogue = juce::ValueTree::fromXml(*xml);
    }
    else
    {
        // Unreadable, or some other document: start again from an empty catalogue.
        catalogue = juce::ValueTree(filesType);
    }
    refreshCatalogue();
}

void PresetManager::refreshCatalogue()
{
    catalogue.copyPropertiesAndChildrenFrom(buildCatalogue(), nullptr);

    auto factoryRoot = catalogue.getChildWithName(bankTypes[0]).getChild(0);
    const auto defaultPreset = factoryRoot.getChildWithProperty(nameProperty, pluginName + ".preset");
    if (defaultPreset.isValid())
    {
        factoryRoot.removeChild(defaultPreset, nullptr);
        factoryRoot.addChild(defaultPreset, 0, nullptr);
    }
    writeCatalogue();
}

void PresetManager::writeCatalogue()
{
    makeSureFolderExists(commonFolder);
    const auto file = commonFolder.getChildFile("files.xml");
    // A folder of that name is left alone: replacing it may take its content with it.
    if (file.isDirectory())
        return;
    if (!file.existsAsFile())
        file.create();

    if (catalogue.isValid())
        if (const auto xml = catalogue.createXml())
        {
            juce::MemoryOutputStream text;
            xml->writeTo(text, juce::XmlElement::TextFormat());
            writeWholeFile(file, text.getData(), text.getDataSize());
        }
}

//==============================================================================
juce::ValueTree PresetManager::getBankRoot(int bank)
{
    if (bank < 0 || bank > 2)
        return {};
    return catalogue.getChildWithName(bankTypes[bank]).getChild(0);
}

int PresetManager::getBankIndex(juce::ValueTree node)
{
    return getBankIndexBelow(node.getParent());
}

int PresetManager::getBankIndexBelow(const juce::ValueTree& parent)
{
    for (int bank = 0; bank < 3; ++bank)
    {
        const auto root = getBankRoot(bank);
        if (root.isValid() && (parent == root || parent.isAChildOf(root)))
            return bank;
    }
    return -1;
}

int PresetManager::getCurrentBankIndex()
{
    return getBankIndex(currentPreset);
}

juce::ValueTree PresetManager::getDefaultPresetNode()
{
    return getBankRoot(0).getChildWithProperty(nameProperty, pluginName + ".preset");
}

juce::ValueTree PresetManager::findPresetByPath(const juce::ValueTree& tree, const juce::String& path)
{
    if (path.isEmpty())
        return {};

    for (const auto& child : tree)
    {
        if (child.getNumChildren() > 0)
        {
            if (auto found = findPresetByPath(child, path); found.isValid())
                return found;
        }
        else if (child.getProperty(pathProperty).toString() == path)
        {
            return child;
        }
    }
    return {};
}

//==============================================================================
juce::File PresetManager::getPresetFile(juce::ValueTree node)
{
    return getPresetFileBelow(node.getParent(), node.getProperty(nameProperty).toString());
}

juce::File PresetManager::getPresetFileBelow(const juce::ValueTree& parent, const juce::String& name)
{
    auto relative = "/" + name;
    for (auto folder = parent; folder.isValid() && folder.hasType(folderType); folder = folder.getParent())
        relative = "/" + folder.getProperty(nameProperty).toString() + relative;

    const auto bank = getBankIndexBelow(parent);
    const auto bankFolder = getFolder(bank == 0 ? 1 : bank == 1 ? 2 : 3);
    relative = relative.fromFirstOccurrenceOf(bankFolder.getFileNameWithoutExtension(), false, false);

    const juce::File file(bankFolder.getFullPathName() +
                          relative.replaceCharacter('/', juce::File::getSeparatorChar()));
    if (file.hasFileExtension("preset") || file == juce::File())
        return file;

    // Appended to the whole name, never in place of what follows its last dot: "Lead v1.2" and "Lead v1.3"
    // keep a file each instead of both writing "Lead v1.preset".
    return juce::File(file.getFullPathName() + ".preset");
}

void PresetManager::selectPreset(const juce::ValueTree& node)
{
    currentPreset = node;
    pendingPreset = {};

    // A folder maps to the file named like it ("Live" to "Live.preset"), which is another node's preset.
    if (!currentPreset.hasType(presetType))
        return;
    const auto file = getPresetFile(currentPreset);
    if (file.existsAsFile())
        loadPresetFile(file);
}

void PresetManager::loadPresetFile(const juce::File& file)
{
    // setStateInformation takes an int byte count: anything larger cannot be a state.
    if (!file.existsAsFile() || file.getSize() > std::numeric_limits<int>::max())
        return;

    juce::MemoryBlock data;
    if (!file.loadFileAsData(data))
        return;

    auto* menuProcessor = dynamic_cast<MenuAudioProcessor*>(&processor);
    if (menuProcessor == nullptr)
        return;

    // The restored tree gets its path before a host thread can save or replace it.
    const juce::ScopedLock lock(menuProcessor->stateLock);
    processor.setStateInformation(data.getData(), static_cast<int>(data.getSize()));
    menuProcessor->getValueTreeState().state.setProperty(pathProperty, file.getFullPathName(), nullptr);
}

void PresetManager::setNewPresetName(const juce::String& newName)
{
    const auto folder = getPresetFile(currentPreset).getParentDirectory();

    pendingPreset = juce::ValueTree(presetType);
    pendingPreset.setProperty(nameProperty, newName, nullptr);
    pendingPreset.setProperty(pathProperty,
                              childOf(folder, newName.toLowerCase() + ".preset").getFullPathName(), nullptr);
}

bool PresetManager::savesAsNewPreset() const
{
    return pendingPreset.isValid() && pendingPreset.getProperty(pathProperty).toString() !=
                                          currentPreset.getProperty(pathProperty).toString();
}

juce::ValueTree PresetManager::getParentForNewPreset()
{
    return getCurrentBankIndex() == 2 ? currentPreset.getParent() : getBankRoot(2);
}

juce::File PresetManager::getFileToSave()
{
    if (!savesAsNewPreset())
        return getPresetFile(currentPreset);
    return getPresetFileBelow(getParentForNewPreset(), pendingPreset.getProperty(nameProperty).toString());
}

bool PresetManager::saveCurrentPreset()
{
    // Nothing changes unless the file is written: a failed save adds no node for a missing file.
    juce::MemoryBlock state;
    processor.getStateInformation(state);
    if (!writePresetFile(getFileToSave(), state))
        return false;
    (activeSlot != 0 ? slotB : slotA) = state;

    if (savesAsNewPreset())
    {
        auto parent = getParentForNewPreset();
        if (getCurrentBankIndex() == 2)
        {
            const auto sibling =
                parent.getChildWithProperty(pathProperty, pendingPreset.getProperty(pathProperty));
            if (sibling.isValid())
                parent.removeChild(sibling, nullptr);
            else if (currentPreset.getProperty(nameProperty).toString() == placeholderName)
                parent.removeChild(currentPreset, nullptr);
        }

        if (parent.isValid())
        {
            parent.appendChild(pendingPreset, nullptr);
            PresetNameComparator comparator;
            parent.sort(comparator, nullptr, false);
        }
        currentPreset = pendingPreset;
        pendingPreset = {};
    }
    return true;
}

bool PresetManager::writePresetFile(const juce::File& file, const juce::MemoryBlock& state)
{
    // A folder in the way is left alone: the replacement would take an empty one with it.
    if (file.isDirectory() || state.isEmpty() || file.getParentDirectory().createDirectory().failed())
        return false;
    return writeWholeFile(file, state.getData(), state.getSize());
}

bool PresetManager::canDeleteCurrentPreset()
{
    // A folder maps to the file named like it, which belongs to another node.
    return currentPreset.hasType(presetType) && getCurrentBankIndex() == 2;
}

void PresetManager::deleteCurrentPreset()
{
    if (!canDeleteCurrentPreset())
        return;

    const auto file = getPresetFile(currentPreset);
    if (file.existsAsFile())
        file.deleteFile();

    currentPreset.getParent().removeChild(currentPreset, nullptr);
    loadCatalogue();
    selectInitialPreset();
}

void PresetManager::selectInitialPreset()
{
    pendingPreset = {};

    const auto factoryRoot = getBankRoot(0);
    if (factoryRoot.isValid() && factoryRoot.getNumChildren() > 0)
    {
        const auto defaultPreset = getDefaultPresetNode();
        if (defaultPreset.isValid())
            selectPreset(defaultPreset);
        return;
    }

    auto userRoot = getBankRoot(2);
    if (userRoot.getNumChildren() > 0)
    {
        currentPreset = userRoot.getChild(0);
        return;
    }

    juce::ValueTree placeholder(presetType);
    placeholder.setProperty(nameProperty, placeholderName, nullptr);
    if (userRoot.isValid())
        userRoot.appendChild(placeholder, nullptr);
    currentPreset = placeholder;
}

void PresetManager::copyStateToSlots()
{
    slotA.reset();
    slotB.reset();
    withStateLocked(
        [this]
        {
            processor.getStateInformation(slotA);
            processor.getStateInformation(slotB);
        });
}

void PresetManager::withStateLocked(const std::function<void()>& action)
{
    auto* menuProcessor = dynamic_cast<MenuAudioProcessor*>(&processor);
    if (menuProcessor == nullptr)
    {
        action();
        return;
    }
    const juce::ScopedLock lock(menuProcessor->stateLock);
    action();
}

//==============================================================================
bool PresetManager::isUpdateAvailable()
{
    auto* request = new juce::DynamicObject();
    const juce::var body(request);
    request->setProperty("code", pluginCode);
    request->setProperty("version", updateVersion);
    const auto text = juce::JSON::toString(body);

    const auto url = juce::URL(installerServiceUrl + "installers/update/")
                         .withPOSTData(juce::MemoryBlock(text.toRawUTF8(), text.getNumBytesAsUTF8()));

    // An explicit time-out: with none, a server that accepts and never answers would block for good.
    const auto options = juce::URL::InputStreamOptions(juce::URL::ParameterHandling::inPostData)
                             .withExtraHeaders("Content-Type: application/json; charset=utf-8")
                             .withConnectionTimeoutMs(updateQueryTimeoutMs);

    const auto stream = url.createInputStream(options);
    if (stream == nullptr)
        return false;
    return stream->readString() == "true";
}
} // namespace tarnwick
