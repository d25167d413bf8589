// Restores the fuzz input as the plug-in's state, then processes a block and saves.
#include "fuzz/FuzzEnvironment.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TestProcessor processor(FuzzEnvironment::get().makeEmptyFolder("state"));
    processor.setStateInformation(data, static_cast<int>(size));
    FuzzEnvironment::checkProcessAndSave(processor);
    return 0;
}
