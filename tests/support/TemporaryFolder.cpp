#include "support/TemporaryFolder.h"

TemporaryFolder::TemporaryFolder()
    : folder(juce::File::getSpecialLocation(juce::File::tempDirectory)
                 .getNonexistentChildFile("brantivex-test", "", false))
{
    folder.createDirectory();
}

TemporaryFolder::~TemporaryFolder()
{
    folder.setReadOnly(false, true);
    folder.deleteRecursively();
}
