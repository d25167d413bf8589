/*
 * Checks how the processor saves and restores its parameter state as a binary value tree. It
 * covers the exact leading bytes and child order of a fresh save, round trips into a second
 * processor, and empty or zero-led input. It also covers partial and foreign trees and that saving
 * overwrites whatever block it is given. The fixture adds a restore overload that turns a
 * hand-built tree into bytes for the fixture's block-based restore. It also exposes the preset
 * manager's stateRestored flag, so a test can clear it before a restore and check it afterwards.
 */
#include "kit/PresetManager.h"
#include "support/ProcessorFixture.h"
#include "support/TemporaryFolder.h"
#include "support/TestProcessor.h"

#include <gtest/gtest.h>

namespace
{
class PluginStateTest : public ProcessorFixture
{
protected:
    using ProcessorFixture::restore;

    // Serialises the tree in the value tree's binary form, the same form a save yields. Hand-built
    // trees therefore enter through the same block-based path a host's state would take.
    void restore(const juce::ValueTree& tree)
    {
        juce::MemoryOutputStream stream;
        tree.writeToStream(stream);
        restore(stream.getMemoryBlock());
    }

    // Returned by reference, so tests can both clear the flag before a restore and read it after.
    std::atomic<bool>& restored() { return processor.presetManager->stateRestored; }
};

// Builds one child in the shape the saved state uses: type PARAM, with an id and a double value.
juce::ValueTree param(const char* id, double value)
{
    return juce::ValueTree("PARAM", {{"id", id}, {"value", value}});
}
} // namespace

TEST_F(PluginStateTest, FreshStateHasTheDocumentedBytes)
{
    // Only a prefix of the save is compared byte for byte, up to the end of the first child. Each
    // string literal is written with its terminating zero, which is why every length is one more
    // than the letters.
    const auto block = save();
    juce::MemoryOutputStream expected;
    expected.write("Parameters", 11);
    for (int byte : {0, 1, 16})
        expected.writeByte((char)byte);
    expected.write("PARAM", 6);
    for (int byte : {1, 2})
        expected.writeByte((char)byte);
    expected.write("id", 3);
    for (int byte : {1, 12, 5})
        expected.writeByte((char)byte);
    expected.write("FREQ_SOLID", 11);
    expected.write("value", 6);
    for (int byte : {1, 9, 4, 0x00, 0x00, 0x00, 0x00, 0x00, 0x58, 0xBB, 0x40, 0})
        expected.writeByte((char)byte);

    // Guards the prefix copy below against reading past a shorter block.
    ASSERT_GE(block.getSize(), expected.getDataSize());
    EXPECT_EQ(juce::MemoryBlock(block.getData(), expected.getDataSize()), expected.getMemoryBlock());

    // Children in ascending ID order, "id" before "value".
    const auto tree = juce::ValueTree::readFromData(block.getData(), block.getSize());
    juce::StringArray ids;
    for (const auto& child : tree)
        ids.add(child["id"].toString());
    EXPECT_EQ(ids.joinIntoString(","),
              "FREQ_SOLID,FREQ_TUBE,GAIN_SOLID,GAIN_TUBE,INPUT_SOLID,INPUT_TUBE,MASTER,MIX,"
              "OUTPUT_SOLID,OUTPUT_TUBE,POWER,Q_SOLID,Q_TUBE,SOLID_SOLO,TRIM,TUBE_SOLO");
}

TEST_F(PluginStateTest, RoundTripKeepsValuesAndPathAndRaisesTheFlag)
{
    set("TRIM", -3.5f);
    set("FREQ_SOLID", 9100.0f);
    set("TUBE_SOLO", 1.0f);
    processor.valueTreeState.state.setProperty("path", "/presets/Warm.preset", nullptr);
    const auto block = save();

    TemporaryFolder otherFolder;
    TestProcessor other{otherFolder.getFolder()};
    // Cleared first, so the check below proves that this restore is what raised the flag.
    other.presetManager->stateRestored = false;
    other.setStateInformation(block.getData(), (int)block.getSize());

    EXPECT_TRUE(other.presetManager->stateRestored.load());
    for (auto* parameter : processor.getParameters())
    {
        const auto id = dynamic_cast<juce::RangedAudioParameter*>(parameter)->getParameterID();
        EXPECT_EQ(other.valueTreeState.getRawParameterValue(id)->load(),
                  processor.valueTreeState.getRawParameterValue(id)->load())
            << id;
    }
    EXPECT_EQ(other.valueTreeState.state["path"].toString(), "/presets/Warm.preset");
}

TEST_F(PluginStateTest, SaveRightAfterAChangeCarriesTheNewValue)
{
    // No message loop runs here, so the parameter state's own timer has not copied the value yet.
    set("MASTER", 2.5f);
    const auto tree = juce::ValueTree::readFromData(save().getData(), save().getSize());
    EXPECT_FLOAT_EQ((float)(double)tree.getChildWithProperty("id", "MASTER")["value"], 2.5f);
}

TEST_F(PluginStateTest, EmptyOrZeroLeadingBytesAreIgnored)
{
    set("TRIM", 2.0f);
    restored() = false;

    // A null pointer, a zero or negative size, and data whose first byte is zero must each leave
    // the parameter and the flag untouched.
    processor.setStateInformation(nullptr, 0);
    processor.setStateInformation(nullptr, 64);
    const char zeroFirst[] = {0, 1, 2, 3};
    processor.setStateInformation(zeroFirst, (int)sizeof(zeroFirst));
    processor.setStateInformation(zeroFirst, -5);

    EXPECT_FLOAT_EQ(raw("TRIM"), 2.0f);
    EXPECT_FALSE(restored().load());
}

TEST_F(PluginStateTest, MissingChildrenKeepTheirValuesAndAreAppended)
{
    set("MIX", 0.8f);
    juce::ValueTree tree("Parameters");
    tree.appendChild(param("TRIM", -2.0), nullptr);
    restore(tree);

    EXPECT_FLOAT_EQ(raw("TRIM"), -2.0f);
    EXPECT_FLOAT_EQ(raw("MIX"), 0.8f);
    const auto saved = juce::ValueTree::readFromData(save().getData(), save().getSize());
    // All 16 children survive. Those named in the restored tree come first, in its order, and the
    // absent ones follow in ascending order, so TRIM leads and FREQ_SOLID comes next.
    ASSERT_EQ(saved.getNumChildren(), 16);
    EXPECT_EQ(saved.getChild(0)["id"].toString(), "TRIM");
    EXPECT_EQ(saved.getChild(1)["id"].toString(), "FREQ_SOLID");
}

TEST_F(PluginStateTest, ChildWithoutValueReturnsToTheDefault)
{
    set("GAIN_TUBE", 7.0f);
    juce::ValueTree tree("Parameters");
    tree.appendChild(juce::ValueTree("PARAM", {{"id", "GAIN_TUBE"}}), nullptr);
    restore(tree);
    // A child without a value property sends the parameter to its default, expected here to be 0,
    // instead of keeping the 7 set before.
    EXPECT_EQ(raw("GAIN_TUBE"), 0.0f);
}

TEST_F(PluginStateTest, ForeignRootTypeIsAcceptedAndSavedBack)
{
    // The root type is neither checked on restore nor replaced, so a later save writes the foreign
    // type back.
    juce::ValueTree tree("Something");
    tree.appendChild(param("MASTER", 0.5), nullptr);
    restored() = false;
    restore(tree);

    EXPECT_TRUE(restored().load());
    EXPECT_FLOAT_EQ(raw("MASTER"), 0.5f);
    EXPECT_TRUE(juce::ValueTree::readFromData(save().getData(), save().getSize()).hasType("Something"));
}

TEST_F(PluginStateTest, SaveWithoutPathHasNoRootProperties)
{
    const auto block = save();
    ASSERT_GT(block.getSize(), 11u);
    // Index 11 is the first byte after the 11 bytes of the root type name and its terminator, as
    // laid out in the fresh-state test. It must be zero when no path property was set.
    EXPECT_EQ(static_cast<const char*>(block.getData())[11], 0);
}

TEST_F(PluginStateTest, SaveReplacesWhateverTheBlockHeld)
{
    set("TRIM", 2.0f);
    const auto expected = save();
    // The blocks are one byte, exactly the saved size, and far larger, each prefilled with 0xab.
    // Each must come out equal to a fresh save, so neither the old size nor any old byte survives.
    for (const size_t size : {size_t{1}, expected.getSize(), size_t{65536}})
    {
        juce::MemoryBlock block(size);
        block.fillWith(0xab);
        processor.getStateInformation(block);
        EXPECT_EQ(block, expected) << "a block of " << size << " bytes";
    }
}
