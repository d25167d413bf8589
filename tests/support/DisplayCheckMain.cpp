// Tells whether a new Windows program gets a display driver from the Wine desktop: it makes a window and a
// DXGI factory, as the framework does for its first window, and exits with 0 when both worked. A program
// that gets no driver has none for its whole life, and the framework then reads through a null factory.
// With --keep-desktop it instead joins the desktop and waits for messages until it is ended, so that Wine
// does not close the desktop while no test program runs.
#include <windows.h>

#include <dxgi.h>

#include <cstdio>
#include <cstring>

namespace
{
int keepDesktop()
{
    // Joining the desktop starts it where it is not running.
    GetDesktopWindow();
    std::puts("Keeping the desktop.");
    std::fflush(stdout);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    return 0;
}

int checkDisplay()
{
    const auto window = CreateWindowExW(0, L"STATIC", L"Display check", WS_OVERLAPPED, 0, 0, 64, 64, nullptr,
                                        nullptr, GetModuleHandleW(nullptr), nullptr);
    IDXGIFactory* factory = nullptr;
    const auto result = CreateDXGIFactory(__uuidof(IDXGIFactory), reinterpret_cast<void**>(&factory));
    std::printf("Display check: window %s, CreateDXGIFactory 0x%08lx.\n",
                window != nullptr ? "made" : "not made", static_cast<unsigned long>(result));
    const auto worked = window != nullptr && SUCCEEDED(result) && factory != nullptr;
    if (factory != nullptr)
        factory->Release();
    if (window != nullptr)
        DestroyWindow(window);
    return worked ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--keep-desktop") == 0)
        return keepDesktop();
    if (argc != 1)
    {
        std::fputs("Usage: BrantivexDisplayCheck [--keep-desktop]\n", stderr);
        return 2;
    }
    return checkDisplay();
}
