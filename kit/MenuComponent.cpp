/*
 * Builds the menu bar from a table of picture pairs, one entry per button in ButtonIndex order,
 * and routes each click through buttonClicked to the preset manager, the desktop calls or the A/B
 * slots. Children are placed in background-picture pixels and scaled by half, and the bar itself
 * is half the picture's size. refresh rewrites the label and rebuilds the popup menu after every
 * preset change. Dialogs and questions answer later, through callbacks that first check that the
 * bar still exists. A 100 ms timer watches the manager's stateRestored flag so the bar follows a
 * state the host restored.
 */
#include "kit/MenuComponent.h"

#include "kit/FormatPresetNumber.h"
#include "kit/MenuAudioProcessor.h"

#include "BinaryData.h"

namespace tarnwick
{
namespace
{
struct ButtonPictures
{
    const char* normal;
    int normalSize;
    const char* lit;
    int litSize;
    bool toggles;
    juce::Rectangle<int> bounds; // in the background picture's pixel units
};

// Entries must stay in ButtonIndex order: createButtons adds them in this order, and resized and
// buttonClicked find them by that index. Sizing the array by numButtons makes the compiler reject
// a table longer than the enum.
const ButtonPictures buttonTable[MenuComponent::numButtons] = {
    {BinaryData::menu_power_off_png,
     BinaryData::menu_power_off_pngSize,
     BinaryData::menu_power_on_png,
     BinaryData::menu_power_on_pngSize,
     true,
     {20, 28, 46, 46}},
    {BinaryData::menu_website_png,
     BinaryData::menu_website_pngSize,
     BinaryData::menu_website_over_png,
     BinaryData::menu_website_over_pngSize,
     false,
     {102, 28, 46, 46}},
    {BinaryData::menu_info_png,
     BinaryData::menu_info_pngSize,
     BinaryData::menu_info_over_png,
     BinaryData::menu_info_over_pngSize,
     false,
     {158, 25, 45, 45}},
    {BinaryData::menu_manuals_png,
     BinaryData::menu_manuals_pngSize,
     BinaryData::menu_manuals_over_png,
     BinaryData::menu_manuals_over_pngSize,
     false,
     {210, 25, 56, 56}},
    {BinaryData::menu_load_png,
     BinaryData::menu_load_pngSize,
     BinaryData::menu_load_over_png,
     BinaryData::menu_load_over_pngSize,
     false,
     {620, 26, 44, 44}},
    {BinaryData::menu_presets_png,
     BinaryData::menu_presets_pngSize,
     BinaryData::menu_presets_over_png,
     BinaryData::menu_presets_over_pngSize,
     false,
     {710, 26, 44, 44}},
    {BinaryData::menu_previous_png,
     BinaryData::menu_previous_pngSize,
     BinaryData::menu_previous_over_png,
     BinaryData::menu_previous_over_pngSize,
     false,
     {795, 29, 40, 40}},
    {BinaryData::menu_next_png,
     BinaryData::menu_next_pngSize,
     BinaryData::menu_next_over_png,
     BinaryData::menu_next_over_pngSize,
     false,
     {1490, 29, 40, 40}},
    {BinaryData::menu_save_png,
     BinaryData::menu_save_pngSize,
     BinaryData::menu_save_over_png,
     BinaryData::menu_save_over_pngSize,
     false,
     {1578, 29, 40, 40}},
    {BinaryData::menu_delete_png,
     BinaryData::menu_delete_pngSize,
     BinaryData::menu_delete_over_png,
     BinaryData::menu_delete_over_pngSize,
     false,
     {1667, 26, 44, 44}},
    {BinaryData::menu_a_off_png,
     BinaryData::menu_a_off_pngSize,
     BinaryData::menu_a_on_png,
     BinaryData::menu_a_on_pngSize,
     true,
     {1755, 32, 35, 35}},
    {BinaryData::menu_copy_png,
     BinaryData::menu_copy_pngSize,
     BinaryData::menu_copy_over_png,
     BinaryData::menu_copy_over_pngSize,
     false,
     {1810, 30, 35, 35}},
    {BinaryData::menu_b_off_png,
     BinaryData::menu_b_off_pngSize,
     BinaryData::menu_b_on_png,
     BinaryData::menu_b_on_pngSize,
     true,
     {1865, 32, 35, 35}},
};

// Given in the same background-picture pixels as the button bounds.
const juce::Rectangle<int> labelBounds{856, 31, 608, 40};
constexpr float childScale = 0.5f;
// How often the timer looks at the manager's restore flag.
constexpr int timerIntervalMs = 100;
constexpr int menuItemHeight = 50;

const juce::String websiteUrl{TARNWICK_WEBSITE_URL};
const juce::String installerServiceUrl{TARNWICK_INSTALLER_SERVICE_URL};

juce::Image pictureFromMemory(const char* data, int size)
{
    return juce::ImageCache::getFromMemory(data, size);
}

// A cancelled dialog has no results and gives an empty File, which the callers test for.
juce::File firstResultOf(const juce::FileChooser& chooser)
{
    const auto results = chooser.getResults();
    return results.isEmpty() ? juce::File() : results.getReference(0);
}

// A chosen file's name without a final ".preset" (in any letter case); every other dot stays in the name.
juce::String presetNameOf(const juce::File& file)
{
    // Examples: "Bass.v2.preset" gives "Bass.v2", "Lead.PRESET" gives "Lead". A name that is only
    // ".preset" is kept whole, because the name must be longer than the extension.
    const juce::String extension{".preset"};
    const auto name = file.getFileName();
    if (name.length() > extension.length() && name.endsWithIgnoreCase(extension))
        return name.dropLastCharacters(extension.length());
    return name;
}
} // namespace

// Each box is given no associated component, so it does not depend on the bar. It calls back with
// 1 for OK or Yes and 0 for Cancel or No.
MenuComponent::DesktopCalls MenuComponent::desktopCalls{
    [](const juce::URL& url) { url.launchInDefaultBrowser(); },
    [](juce::ModalComponentManager::Callback* callback)
    {
        juce::NativeMessageBox::showOkCancelBox(juce::MessageBoxIconType::QuestionIcon, "New plugin update",
                                                "Click Ok to download", nullptr, callback);
    },
    [](juce::ModalComponentManager::Callback* callback)
    {
        juce::NativeMessageBox::showYesNoBox(juce::MessageBoxIconType::NoIcon, "Delete preset",
                                             "Are you sure you want to delete the current preset?", nullptr,
                                             callback);
    },
    [](const juce::File& file, juce::ModalComponentManager::Callback* callback)
    {
        juce::NativeMessageBox::showOkCancelBox(juce::MessageBoxIconType::QuestionIcon, "Replace preset",
                                                "The preset file \"" + file.getFullPathName() +
                                                    "\" already exists.\nClick OK to replace it.",
                                                nullptr, callback);
    },
    [](const juce::File& file)
    {
        juce::NativeMessageBox::showMessageBoxAsync(juce::MessageBoxIconType::WarningIcon, "Preset not saved",
                                                    "The preset file \"" + file.getFullPathName() +
                                                        "\" could not be written.\nThe preset was not saved.",
                                                    nullptr, nullptr);
    }};

// The label is added after the buttons, so it lies above them. refresh(true) fills the label
// before setSize places the children, and the update check runs once, here.
MenuComponent::MenuComponent(PresetManager& presetManagerToUse) : presetManager(presetManagerToUse)
{
    const auto backgroundPicture =
        pictureFromMemory(BinaryData::menu_background_png, BinaryData::menu_background_pngSize);
    background = std::make_unique<juce::ImageComponent>(juce::String());
    background->setImage(backgroundPicture, juce::RectanglePlacement::stretchToFit);
    addAndMakeVisible(*background);

    createButtons();

    presetLabel = std::make_unique<Label>();
    presetLabel->addListener(this);
    addAndMakeVisible(*presetLabel);

    refresh(true);

    // Half the picture in each direction, to match the half scale of the children: a picture 2000
    // pixels wide gives a bar 1000 wide.
    setSize(backgroundPicture.getWidth() / 2, backgroundPicture.getHeight() / 2);

    showUpdateNoticeWhenAvailable();

    startTimer(timerIntervalMs);
}

MenuComponent::~MenuComponent()
{
    // Drops a restore notice that this bar's timer has not handled yet.
    presetManager.stateRestored.exchange(false);
    // Detaches the menu from labelLookAndFeel, which is declared after presetMenu and so is
    // destroyed before it.
    if (presetMenu != nullptr)
        presetMenu->setLookAndFeel(nullptr);
}

void MenuComponent::createButtons()
{
    // Buttons are pushed in table order, so buttons[i] is the button of ButtonIndex i.
    for (const auto& entry : buttonTable)
        addImageButton(pictureFromMemory(entry.normal, entry.normalSize),
                       pictureFromMemory(entry.lit, entry.litSize), entry.toggles);

    // Without a value tree state the power button is not tied to the power parameter.
    if (presetManager.valueTreeState != nullptr)
        powerAttachment = std::make_unique<ButtonAttachment>(
            *presetManager.valueTreeState, presetManager.powerParameterId, *buttons[powerButton]);

    // Lights the button of the manager's active slot: slot 0 lights A, and any other value lights
    // B.
    buttons[presetManager.activeSlot == 0 ? slotAButton : slotBButton]->setToggleState(
        true, juce::dontSendNotification);
}

void MenuComponent::addImageButton(const juce::Image& normal, const juce::Image& lit, bool toggles)
{
    const auto clear = juce::Colours::transparentBlack;
    auto button = std::make_unique<juce::ImageButton>();
    // A toggling button has no hover picture and shows its lit picture while pressed or on. Any
    // other button shows the lit picture on hover and while pressed.
    button->setImages(true, true, true, normal, 1.0f, clear, toggles ? juce::Image() : lit, 1.0f, clear, lit,
                      1.0f, clear, 0.0f);
    if (toggles)
        button->setClickingTogglesState(true);
    button->addListener(this);
    // Bounds are set in picture pixels and then halved: the power button at {20, 28, 46, 46} shows
    // as 23 by 23 at (10, 14) on the bar.
    button->setTransform(juce::AffineTransform::scale(childScale));
    addAndMakeVisible(*button);
    buttons.push_back(std::move(button));
}

void MenuComponent::resized()
{
    background->setBounds(getLocalBounds());
    presetLabel->setBounds(labelBounds);
    for (int i = 0; i < numButtons; ++i)
        buttons[(size_t)i]->setBounds(buttonTable[i].bounds);
}

void MenuComponent::showUpdateNoticeWhenAvailable()
{
    if (!presetManager.isUpdateAvailable())
        return;

    // A pluginCode of "tivex" downloads under another product name; every other code is used as it
    // is.
    const juce::String name = presetManager.pluginCode == "tivex" ? "brantivex" : presetManager.pluginCode;
    desktopCalls.showUpdateNotice(juce::ModalCallbackFunction::create(
        [name](int result) { MenuComponent::openUpdateDownloadPage(result, name); }));
}

void MenuComponent::openUpdateDownloadPage(int result, juce::String name)
{
    if (result == 0)
        return;
    // The page is installerServiceUrl followed by "installers/win/" and the product name.
    desktopCalls.openWebPage(juce::URL(installerServiceUrl + "installers/" + "win/" + name));
}

//==============================================================================
// Actions

void MenuComponent::buttonClicked(juce::Button* button)
{
    int index = -1;
    // The search starts after powerButton, so a power click leaves index at -1 and falls to
    // default. The power parameter follows that button through powerAttachment instead.
    for (int i = websiteButton; i < numButtons; ++i)
        if (button == buttons[(size_t)i].get())
            index = i;

    switch (index)
    {
    case websiteButton:
        desktopCalls.openWebPage(juce::URL(websiteUrl));
        break;
    case infoButton:
        openInfoWindow();
        break;
    case manualsButton:
        desktopCalls.openWebPage(juce::URL(websiteUrl + "pages/plug-in-manuals"));
        break;
    case loadButton:
        openFileDialog(false);
        break;
    case presetsButton:
        showPresetMenu();
        break;
    case previousButton:
        stepToSibling(-1);
        break;
    case nextButton:
        stepToSibling(1);
        break;
    case saveButton:
        openFileDialog(true);
        break;
    case deleteButton:
        askToDeletePreset();
        break;
    case slotAButton:
    case slotBButton:
        switchSlot(index);
        break;
    case copyButton:
        copyToSlots();
        break;
    default:
        break;
    }
}

void MenuComponent::openInfoWindow()
{
    // Replaces any info window that is already open; closing the window resets the pointer and so
    // destroys it.
    infoWindow = std::make_unique<InfoWindow>("Info");
    infoWindow->setVisible(true);
    infoWindow->centreAroundComponent(this, infoWindow->getWidth(), infoWindow->getHeight());
    infoWindow->setAlwaysOnTop(true);
    // Set after the window is shown and centred.
    infoWindow->versionTextPosition = {693, 54};
    infoWindow->onClose = [this] { infoWindow.reset(); };
}

void MenuComponent::openFileDialog(bool save)
{
    auto folder = presetManager.userPresetFolder;
    // The folder is created when it is missing so the dialog can open inside it.
    if (!folder.exists())
        folder.createDirectory();

    // Kept as a member because an async chooser has to outlive its callback; a new dialog replaces
    // the old chooser.
    fileChooser = std::make_unique<juce::FileChooser>(save ? "Save preset file" : "Load preset file", folder,
                                                      "*.preset", true, false, nullptr);
    // In save mode the dialog itself warns before overwriting the chosen file. That file is later
    // passed to savePresetAs as the one already confirmed.
    if (save)
        fileChooser->launchAsync(juce::FileBrowserComponent::saveMode |
                                     juce::FileBrowserComponent::warnAboutOverwriting,
                                 [this](const juce::FileChooser& chooser) { onSaveFileChosen(chooser); });
    else
        fileChooser->launchAsync(juce::FileBrowserComponent::openMode |
                                     juce::FileBrowserComponent::canSelectFiles,
                                 [this](const juce::FileChooser& chooser) { onLoadFileChosen(chooser); });
}

void MenuComponent::onLoadFileChosen(const juce::FileChooser& chooser)
{
    const auto file = firstResultOf(chooser);
    // A cancelled dialog gives an empty File, which does not exist, so nothing is loaded.
    if (file.exists())
        presetManager.loadPresetFile(file);
}

void MenuComponent::onSaveFileChosen(const juce::FileChooser& chooser)
{
    const auto file = firstResultOf(chooser);
    if (file == juce::File())
        return;

    saveChosenFile(file);
}

void MenuComponent::saveChosenFile(const juce::File& file)
{
    savePresetAs(presetNameOf(file), file);
}

void MenuComponent::savePresetAs(const juce::String& name, const juce::File& confirmedFile)
{
    // The manager picks the file to write from the new name, and it may differ from the file
    // chosen in the dialog.
    presetManager.setNewPresetName(name);
    const auto file = presetManager.getFileToSave();
    // Example: the user picks an existing "Pad.preset" and confirms in the dialog. If the manager
    // also targets that file, there is no second question. If it targets another existing file,
    // that file is asked about, and OK calls this method again with it as the confirmed file.
    if (file.existsAsFile() && file != confirmedFile)
    {
        // The answer may come after the bar has gone, or after the current preset has changed: the save then
        // starts again and asks again about any other file.
        desktopCalls.askToReplace(
            file, juce::ModalCallbackFunction::create(
                      [bar = juce::Component::SafePointer<MenuComponent>(this), name, file](int result)
                      {
                          if (bar != nullptr && result != 0)
                              bar->savePresetAs(name, file);
                      }));
        return;
    }

    // A failed write is reported; the label and menu are refreshed either way.
    if (!presetManager.saveCurrentPreset())
        desktopCalls.reportNotSaved(file);
    refresh(true);
}

void MenuComponent::stepToSibling(int offset)
{
    const auto node = presetManager.currentPreset;
    const auto parent = node.getParent();
    // Steps by index within the current preset's parent, over children of any type. Past either
    // end getChild gives an invalid tree and the selection stays: at child 0, an offset of -1 asks
    // for child -1.
    const auto sibling = parent.getChild(parent.indexOf(node) + offset);
    if (sibling.isValid())
        presetManager.selectPreset(sibling);
    refresh(true);
}

void MenuComponent::askToDeletePreset()
{
    // Nothing is asked when the manager does not allow the current preset to be deleted.
    if (!presetManager.canDeleteCurrentPreset())
        return;

    // The question is tied to no component and may be answered after the bar has gone.
    desktopCalls.askToDelete(juce::ModalCallbackFunction::create(
        [bar = juce::Component::SafePointer<MenuComponent>(this)](int result)
        {
            if (bar != nullptr)
                bar->onDeleteConfirmed(result);
        }));
}

void MenuComponent::onDeleteConfirmed(int result)
{
    // 0 is the No answer.
    if (result == 0)
        return;
    presetManager.deleteCurrentPreset();
    refresh(true);
}

void MenuComponent::switchSlot(int clickedIndex)
{
    auto& clicked = *buttons[(size_t)clickedIndex];
    const int otherIndex = clickedIndex == slotAButton ? slotBButton : slotAButton;
    const int clickedSlot = clickedIndex == slotAButton ? 0 : 1;
    const int otherSlot = 1 - clickedSlot;

    // Slot buttons toggle on click, so the toggle state here is already flipped: off means the
    // button was lit before the click.
    if (!clicked.getToggleState())
    {
        // The lit button was clicked again: it stays lit.
        clicked.setToggleState(true, juce::dontSendNotification);
        return;
    }

    buttons[(size_t)otherIndex]->setToggleState(false, juce::dontSendNotification);
    // When the manager is already on the clicked slot, only the buttons change and no state is
    // swapped.
    if (presetManager.activeSlot != otherSlot)
        return;

    // leaving and chosen are different blocks, because the two slot numbers differ. leaving is
    // emptied before it takes the current state.
    auto& leaving = otherSlot == 0 ? presetManager.slotA : presetManager.slotB;
    const auto& chosen = clickedSlot == 0 ? presetManager.slotA : presetManager.slotB;
    leaving.reset();
    // The slot left keeps exactly the state that the chosen one replaces.
    presetManager.withStateLocked(
        [&]
        {
            presetManager.processor.getStateInformation(leaving);
            presetManager.processor.setStateInformation(chosen.getData(), (int)chosen.getSize());
        });
    // Set after the swap, so activeSlot names the slot whose state is now live.
    presetManager.activeSlot = clickedSlot;
}

void MenuComponent::copyToSlots()
{
    presetManager.copyStateToSlots();
    // Clicks the unlit slot button (B when A is lit, otherwise A); the click runs through
    // buttonClicked and switchSlot like a user's click.
    buttons[buttons[slotAButton]->getToggleState() ? slotBButton : slotAButton]->triggerClick();
}

//==============================================================================
// Preset label and popup menu

void MenuComponent::refresh(bool updateLabel)
{
    // The number counts the "preset" siblings before the current node, leaving out folders.
    // Example: children [folder, Bass, Lead] with Lead current give 1. The default preset always
    // shows 0.
    if (updateLabel)
    {
        const auto current = presetManager.currentPreset;
        int number = 0;
        for (const auto& child : current.getParent())
        {
            if (child == current)
                break;
            if (child.hasType("preset"))
                ++number;
        }
        if (current == presetManager.getDefaultPresetNode())
            number = 0;

        const auto name = presetManager.getPresetFile(current).getFileNameWithoutExtension();
        presetLabel->index = number;
        presetLabel->text = name;
        // Only presets of bank 0 are numbered from zero, the same rule addFolderToMenu uses for
        // the menu.
        presetLabel->zeroBasedIndex = presetManager.getBankIndex(current) == 0;
        presetLabel->nameLabel.setText(name, juce::dontSendNotification);
        presetLabel->repaint();
    }

    // Rebuilt from scratch so the menu lists the catalogue as it is now; banks 0 to 2 each become
    // one submenu.
    presetMenu = std::make_unique<juce::PopupMenu>();
    presetMenu->setLookAndFeel(&labelLookAndFeel);
    for (int bank = 0; bank < 3; ++bank)
        addFolderToMenu(*presetMenu, presetManager.getBankRoot(bank));
}

void MenuComponent::addFolderToMenu(juce::PopupMenu& menu, juce::ValueTree folder)
{
    const auto title = folder.getProperty("name").toString();
    const bool zeroBased = folder == presetManager.getBankRoot(0);
    juce::PopupMenu sub;

    // Subfolders come first, as nested submenus, and the other children follow as numbered items.
    for (const auto& child : folder)
        if (child.hasType("presets"))
            addFolderToMenu(sub, child);

    // n counts only the items of this folder and starts at 0 in each folder.
    int n = 0;
    for (const auto& child : folder)
    {
        if (child.hasType("presets"))
            continue;

        // Every ".preset" in the name is removed, matching case. Example: the third item
        // "Lead.preset" shows formatPresetNumber(2, zeroBased) followed by "Lead".
        const auto text =
            formatPresetNumber(n, zeroBased) + child.getProperty("name").toString().replace(".preset", "");
        // The action runs after the menu has closed, when the bar may already be gone.
        sub.addItem(text,
                    [bar = juce::Component::SafePointer<MenuComponent>(this), node = child]
                    {
                        if (bar == nullptr)
                            return;
                        bar->presetManager.selectPreset(node);
                        bar->refresh(true);
                    });
        ++n;
    }

    // A folder without children still adds an empty submenu under its title.
    menu.addSubMenu(title, sub);
}

void MenuComponent::showPresetMenu()
{
    // Rebuilds only the menu, so it matches the catalogue at the moment it opens; the label is
    // left as it is.
    refresh(false);
    // Opens under the label and at least as wide as the label.
    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent(presetLabel.get())
                             .withMinimumWidth(presetLabel->getWidth())
                             .withStandardItemHeight(menuItemHeight);
    presetMenu->showMenuAsync(options);
}

void MenuComponent::labelEdited(int, juce::String text)
{
    // Only the name is passed on; the label's index is not used.
    presetManager.setNewPresetName(text);
}

void MenuComponent::timerCallback()
{
    // Nothing is done until the manager marks a restored state.
    if (!presetManager.stateRestored.load())
        return;

    // Only a MenuAudioProcessor gives access to the value tree state that holds the preset path.
    if (auto* menuProcessor = dynamic_cast<MenuAudioProcessor*>(&presetManager.processor))
    {
        // The state is replaced under the parameter state's lock; the copy is taken under it too.
        const auto path = menuProcessor->getValueTreeState().copyState().getProperty("path").toString();
        // A path that matches no preset leaves the current preset and the label unchanged.
        const auto node = presetManager.findPresetByPath(presetManager.catalogue, path);
        if (node.isValid())
        {
            presetManager.currentPreset = node;
            refresh(true);
        }
    }

    // Cleared whether or not a preset was found, and also when the processor is not a
    // MenuAudioProcessor.
    presetManager.stateRestored.exchange(false);
}
} // namespace tarnwick
