// Restores the fuzz input as the plug-in's state, then processes a block and saves.
#include "fuzz/FuzzEnvironment.h"
#include "fuzz/FuzzProcessor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static auto& processor = *new FuzzProcessor(FuzzEnvironment::get().makeEmptyFolder("state"));
    processor.setStateInformation(data, static_cast<int>(size));
    FuzzEnvironment::checkProcessAndSave(processor);
    processor.startOver();
    return 0;
}
