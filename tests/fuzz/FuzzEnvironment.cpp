#include "fuzz/FuzzEnvironment.h"

FuzzEnvironment::FuzzEnvironment()
{
    juce::initialiseJuce_GUI();
}

FuzzEnvironment& FuzzEnvironment::get()
{
    static FuzzEnvironment environment;
    return environment;
}

juce::File FuzzEnvironment::makeEmptyFolder(const juce::String& name) const
{
    auto child = getFolder().getChildFile(name);
    child.setReadOnly(false, true);
    child.deleteRecursively();
    child.createDirectory();
    return child;
}
