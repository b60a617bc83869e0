/*
 * Builds the requests for saving and loading presets as files and runs them through either an
 * injected launcher or a file chooser, handing each outcome to one of two static handlers. Each
 * handler reaches the editor through a SafePointer, so a dialog that finishes after the editor is
 * gone does nothing. On success a handler shows the User category and rebuilds the preset bar, and
 * it always releases the chooser at the end.
 */
#include "PluginEditor.h"

#include "PluginProcessor.h"

namespace
{
// The pattern and the extension must name the same suffix, or the dialog would hide the files that
// saving creates.
const juce::String presetPattern{"*.tkpreset"};
const juce::String presetExtension{".tkpreset"};
const juce::String saveTitle{"Save Solvane Orvin X - Otherworldly Ensemble Strings Synth preset"};
const juce::String loadTitle{"Load Solvane Orvin X - Otherworldly Ensemble Strings Synth preset"};
const juce::String unnamedPreset{"Solvane Orvin X - Otherworldly Ensemble Strings Synth Preset"};
} // namespace

namespace solvane
{
PresetFileRequest presetSaveRequest (const juce::File& presetFolder, const juce::String& currentName)
{
    // With an empty name the proposal becomes the generic title plus the extension; "Warm Pad"
    // becomes "Warm Pad.tkpreset".
    const auto name = currentName.isEmpty() ? unnamedPreset : currentName;
    // A preset name may hold "/" or ".."; the proposed file must stay a plain child of the folder.
    const auto fileName = juce::File::createLegalFileName (name + presetExtension);
    // Replacing an existing file asks first.
    const auto flags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles |
                       juce::FileBrowserComponent::warnAboutOverwriting;
    return {saveTitle, presetFolder.getChildFile (fileName), presetPattern, flags};
}

PresetFileRequest presetLoadRequest (const juce::File& presetFolder)
{
    // Loading opens on the folder itself, with no file proposed.
    return {loadTitle, presetFolder, presetPattern,
            juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles};
}

juce::File withPresetExtension (const juce::File& file)
{
    // "Pad" becomes "Pad.tkpreset" and "Pad.txt" becomes "Pad.tkpreset"; a name already ending in
    // the extension is kept unchanged.
    return file.hasFileExtension (presetExtension) ? file : file.withFileExtension (presetExtension);
}
} // namespace solvane

void SolvaneOrvinXAudioProcessorEditor::launchFileDialog (const solvane::PresetFileRequest& request,
                                                          std::function<void (const juce::File&)> onResult)
{
    // An injected launcher takes over completely, and no chooser is made.
    if (fileDialogLauncher != nullptr)
    {
        fileDialogLauncher (request, std::move (onResult));
        return;
    }

    // A native dialog, with file packages not treated as folders and no parent component.
    fileChooser = std::make_shared<juce::FileChooser> (request.title, request.initialFile, request.pattern, true, false, nullptr);
    // The callback keeps its own hold on the chooser, so the dialog outlives a newer one or the editor.
    fileChooser->launchAsync (request.flags, [chooser = fileChooser, handler = std::move (onResult)] (
                                                 const juce::FileChooser& finished) { handler (finished.getResult()); });
}

void SolvaneOrvinXAudioProcessorEditor::saveCurrentPreset()
{
    const auto request = solvane::presetSaveRequest (processorRef.getUserPresetDirectory(), processorRef.getCurrentPresetName());
    // A SafePointer because the dialog returns later, possibly after the editor is gone.
    launchFileDialog (request, [safe = juce::Component::SafePointer<SolvaneOrvinXAudioProcessorEditor> (this)] (
                                   const juce::File& result) { handleSaveResult (safe, result); });
}

void SolvaneOrvinXAudioProcessorEditor::loadPresetFromDisk()
{
    const auto request = solvane::presetLoadRequest (processorRef.getUserPresetDirectory());
    launchFileDialog (request, [safe = juce::Component::SafePointer<SolvaneOrvinXAudioProcessorEditor> (this)] (
                                   const juce::File& result) { handleLoadResult (safe, result); });
}

void SolvaneOrvinXAudioProcessorEditor::handleSaveResult (juce::Component::SafePointer<SolvaneOrvinXAudioProcessorEditor> safe,
                                                          const juce::File& result)
{
    auto* editor = safe.getComponent();
    if (editor == nullptr)
        return;

    // An empty file is how both launch paths report a cancel.
    if (result != juce::File())
    {
        const auto file = solvane::withPresetExtension (result);
        // The file's name without its extension becomes the preset's name.
        if (editor->processorRef.saveCurrentPresetToFile (file, file.getFileNameWithoutExtension(), "User"))
        {
            // Set before the rebuild, so refreshPresetControls keeps User as the remembered
            // category if the catalogue lists it.
            editor->categoryBox.setText ("User", juce::dontSendNotification);
            editor->refreshPresetControls();
        }
    }
    // Released whether the save succeeded, failed or was cancelled.
    editor->fileChooser.reset();
}

void SolvaneOrvinXAudioProcessorEditor::handleLoadResult (juce::Component::SafePointer<SolvaneOrvinXAudioProcessorEditor> safe,
                                                          const juce::File& result)
{
    auto* editor = safe.getComponent();
    if (editor == nullptr)
        return;

    // The chosen file is used as picked, with no extension forced onto it.
    if (result != juce::File() && editor->processorRef.loadUserPresetFromFile (result))
    {
        editor->categoryBox.setText ("User", juce::dontSendNotification);
        editor->refreshPresetControls();
    }
    editor->fileChooser.reset();
}
