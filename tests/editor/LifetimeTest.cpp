#include "EditorFixture.h"

// Measured with glibc's allocator statistics.
#ifdef __GLIBC__
#include <malloc.h>

namespace
{
size_t bytesInUse()
{
    return mallinfo2().uordblks;
}

void openAndClose(PluginAudioProcessor& processor)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor(processor.createEditorIfNeeded());
    ASSERT_NE(dynamic_cast<PluginAudioProcessorEditor*>(editor.get()), nullptr);
    // Painting makes each knob look-and-feel resample its picture.
    editor->createComponentSnapshot(editor->getLocalBounds());
    pumpMessages();
    // What a host's wrapper does when the window closes.
    processor.editorBeingDeleted(editor.get());
    editor.reset();
    EXPECT_EQ(processor.getActiveEditor(), nullptr);
    pumpMessages();
}
} // namespace

TEST(LifetimeTest, OpeningAndClosingTheEditorLeaksNothing)
{
    TemporaryFolder folder;
    TestProcessor processor(folder.getFolder());
    EXPECT_TRUE(processor.hasEditor());

    // Let the framework's caches (glyphs, fonts, images) settle first.
    for (int i = 0; i < 20; ++i)
        openAndClose(processor);
    const auto before = bytesInUse();

    constexpr int rounds = 40;
    for (int i = 0; i < rounds; ++i)
        openAndClose(processor);

    // One editor with its resampled knob pictures holds far more than this; a leak of any part of
    // it every round would add up well beyond.
    EXPECT_LT(bytesInUse(), before + 64 * 1024);
}
#endif
