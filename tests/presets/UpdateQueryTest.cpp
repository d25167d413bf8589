#include "kit/PresetManager.h"
#include "presets/PresetFolders.h"
#include "support/LocalHttpServer.h"
#include "support/Platform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>

namespace
{
class UpdateQueryTest : public ::testing::Test
{
protected:
    void SetUp() override { processor = folders.makeProcessor(); }

    tarnwick::PresetManager& manager() { return *processor->presetManager; }

    // A server that answers is given the product's own time-out, so a slow machine still gets the answer.
    bool askServer(const juce::String& baseUrl, int timeoutMs = 30000)
    {
        manager().installerServiceUrl = baseUrl;
        manager().updateQueryTimeoutMs = timeoutMs;
        return manager().isUpdateAvailable();
    }

    static juce::MemoryBlock bytes(const char* text, size_t size) { return juce::MemoryBlock(text, size); }

    PresetFolders folders;
    std::unique_ptr<TestProcessor> processor;
};
} // namespace

TEST_F(UpdateQueryTest, ProductDefaultsPointAtTheInstallerService)
{
    // TestProcessor points its own manager at a closed local port; a manager as the product makes it
    // keeps the defaults.
    const tarnwick::PresetManager productManager(*processor, folders.common(), folders.user(),
                                                 &processor->valueTreeState, "Brantivex", "tivex");
    EXPECT_EQ(productManager.installerServiceUrl, TARNWICK_INSTALLER_SERVICE_URL);
    EXPECT_EQ(productManager.updateQueryTimeoutMs, 30000);
    EXPECT_TRUE(manager().installerServiceUrl.startsWith("http://127.0.0.1:"));
}

TEST_F(UpdateQueryTest, SendsTheJsonBodyAndHeaders)
{
    LocalHttpServer server(bytes("true", 4));
    EXPECT_TRUE(askServer(server.getBaseUrl()));

    const auto requests = server.getRequests();
    ASSERT_EQ(requests.size(), 1);
    const auto lines = juce::StringArray::fromLines(requests[0].head);
    EXPECT_EQ(lines[0], "POST /installers/update/ HTTP/1.1");

    const juce::String expectedBody = "{\r\n  \"code\": \"tivex\",\r\n  \"version\": \"1.2.1\"\r\n}";
    EXPECT_EQ(requests[0].body.toString(), expectedBody);
    EXPECT_EQ(requests[0].body.getSize(), static_cast<size_t>(expectedBody.length()));

    juce::StringArray contentTypes;
    juce::StringArray contentLengths;
    for (const auto& line : lines)
    {
        const auto name = line.upToFirstOccurrenceOf(":", false, false);
        const auto value = line.fromFirstOccurrenceOf(":", false, false).trim();
        if (name.equalsIgnoreCase("Content-Type"))
            contentTypes.add(value);
        if (name.equalsIgnoreCase("Content-Length"))
            contentLengths.add(value);
    }
    EXPECT_EQ(contentTypes, juce::StringArray("application/json; charset=utf-8"));
    EXPECT_EQ(contentLengths, juce::StringArray(juce::String(expectedBody.length())));
}

TEST_F(UpdateQueryTest, OnlyTheExactWordTrueAnswersTrue)
{
    struct Case
    {
        juce::MemoryBlock reply;
        bool expected;
    };
    const Case cases[] = {
        {bytes("true", 4), true},
        {bytes("true\0junk", 9), true},
        {bytes("True", 4), false},
        {bytes(" true", 5), false},
        {bytes("true\n", 5), false},
        {bytes("false", 5), false},
        {{}, false},
    };
    for (const auto& c : cases)
    {
        LocalHttpServer server(c.reply);
        EXPECT_EQ(askServer(server.getBaseUrl()), c.expected) << c.reply.toString();
        EXPECT_EQ(server.getRequests().size(), 1);
    }
}

TEST_F(UpdateQueryTest, UnreachableServerAnswersFalse)
{
    EXPECT_FALSE(askServer("http://127.0.0.1:" + juce::String(LocalHttpServer::findUnusedPort()) + "/"));
}

TEST_F(UpdateQueryTest, SilentServerAnswersFalseAfterTheTimeOut)
{
    // Wine's WinINet does not hand a receive time-out set on the session to its requests; Windows does.
    if (runsUnderWine())
        GTEST_SKIP() << "Wine's WinINet waits for a silent server for good";

    auto server = std::make_unique<LocalHttpServer>(bytes("true", 4), LocalHttpServer::Mode::neverAnswer);
    const auto baseUrl = server->getBaseUrl();
    auto answer = std::async(std::launch::async, [this, baseUrl] { return askServer(baseUrl, 1000); });

    // A safety net far above the query's time-out, not a measure of speed: a query without a working
    // time-out waits for good. Stopping the server then closes the connection, which ends the query.
    const auto gaveUp = answer.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    EXPECT_TRUE(gaveUp) << "the query was still waiting after 30 s";
    const auto requests = server->getRequests().size();
    server.reset();
    EXPECT_FALSE(answer.get());
    EXPECT_EQ(requests, 1);
}
