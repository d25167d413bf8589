// Loads the fuzz input as a preset file from the User bank, then processes a block and saves.
#include "fuzz/FuzzEnvironment.h"
#include "fuzz/FuzzProcessor.h"
#include "kit/PresetManager.h"

#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static auto& processor = *new FuzzProcessor(FuzzEnvironment::get().makeEmptyFolder("preset"));
    const auto file = processor.userPresetFolder.getChildFile("Fuzz.preset");
    std::ofstream(file.getFullPathName().toStdString(), std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    processor.presetManager->loadPresetFile(file);
    FuzzEnvironment::checkProcessAndSave(processor);
    file.deleteFile();
    processor.startOver();
    return 0;
}
