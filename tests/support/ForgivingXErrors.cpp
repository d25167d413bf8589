#include <gtest/gtest.h>

#include <X11/Xlib.h>

namespace
{
// A bare X server has no window manager; JUCE's requests for its atoms then fail harmlessly.
int ignoreXError(Display*, XErrorEvent*)
{
    return 0;
}

class ForgivingXErrors : public ::testing::Environment
{
public:
    void SetUp() override { XSetErrorHandler(ignoreXError); }
};

[[maybe_unused]] auto* const forgivingXErrors = ::testing::AddGlobalTestEnvironment(new ForgivingXErrors);
} // namespace
