#pragma once

#include "editor/InfoWindow.h"
#include "kit/ButtonAttachment.h"
#include "kit/Label.h"
#include "kit/LabelLookAndFeel.h"
#include "kit/PresetManager.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace tarnwick
{
// The menu bar across the top of the editor: the power switch, the links, the preset controls, the A/B
// comparison and the preset label. Its children are placed in the units of its background picture and
// drawn at half scale.
class MenuComponent : public juce::Component,
                      public juce::Button::Listener,
                      public Label::Listener,
                      public juce::Timer
{
public:
    explicit MenuComponent(PresetManager& presetManager);
    ~MenuComponent() override;

    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void labelEdited(int index, juce::String text) override;
    void timerCallback() override;

    // Shows the current preset in the label (when updateLabel) and rebuilds the popup menu.
    void refresh(bool updateLabel);
    void addFolderToMenu(juce::PopupMenu& menu, juce::ValueTree folder);
    void showPresetMenu();

    // Answers of the load and save dialogs and of the delete question.
    void onLoadFileChosen(const juce::FileChooser& chooser);
    void onSaveFileChosen(const juce::FileChooser& chooser);
    void onDeleteConfirmed(int result);

    // What the save dialog's answer does with the file chosen there: saves a preset named after it.
    void saveChosenFile(const juce::File& file);

    // The update notice's answer: anything but Cancel (0) opens the download page of the named product.
    static void openUpdateDownloadPage(int result, juce::String name);

    // Everything that leaves the plug-in for the desktop: opening a web page, showing the update notice,
    // the delete question and the question before a save replaces another file (each answering through the
    // callback it is given), and the message after a preset file could not be written. Tests replace them
    // so that no browser starts and no box waits for an answer; the product never does.
    struct DesktopCalls
    {
        std::function<void(const juce::URL&)> openWebPage;
        std::function<void(juce::ModalComponentManager::Callback*)> showUpdateNotice;
        std::function<void(juce::ModalComponentManager::Callback*)> askToDelete;
        std::function<void(const juce::File&, juce::ModalComponentManager::Callback*)> askToReplace;
        std::function<void(const juce::File&)> reportNotSaved;
    };
    static DesktopCalls desktopCalls;

    // Button indices.
    enum ButtonIndex
    {
        powerButton,
        websiteButton,
        infoButton,
        manualsButton,
        loadButton,
        presetsButton,
        previousButton,
        nextButton,
        saveButton,
        deleteButton,
        slotAButton,
        copyButton,
        slotBButton,
        numButtons
    };

    std::unique_ptr<juce::ImageComponent> background;
    std::vector<std::unique_ptr<juce::ImageButton>> buttons;
    std::unique_ptr<ButtonAttachment> powerAttachment;
    std::unique_ptr<juce::PopupMenu> presetMenu;
    LabelLookAndFeel labelLookAndFeel;
    std::unique_ptr<Label> presetLabel;
    std::unique_ptr<juce::FileChooser> fileChooser;
    std::unique_ptr<InfoWindow> infoWindow;
    PresetManager& presetManager;

private:
    void createButtons();
    void addImageButton(const juce::Image& normal, const juce::Image& lit, bool toggles);

    void showUpdateNoticeWhenAvailable();
    void openInfoWindow();
    void openFileDialog(bool save);
    // Saves under the name, asking first before an existing preset file other than the confirmed one (which
    // the dialog asked about) is replaced, and telling when the file could not be written.
    void savePresetAs(const juce::String& name, const juce::File& confirmedFile);
    void stepToSibling(int offset);
    void askToDeletePreset();
    void switchSlot(int clickedIndex);
    void copyToSlots();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MenuComponent)
};
} // namespace tarnwick
