#include "support/Platform.h"

#ifdef _WIN32
#include <windows.h>

bool runsUnderWine()
{
    return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
}
#else
bool runsUnderWine()
{
    return false;
}
#endif
