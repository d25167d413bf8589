#pragma once

#include <juce_core/juce_core.h>

// A one-thread HTTP server on 127.0.0.1 for network tests. It records every request it receives and
// answers each with a fixed body, or, when told to, accepts and reads the request but never answers.
class LocalHttpServer : private juce::Thread
{
public:
    enum class Mode
    {
        answer,
        neverAnswer
    };

    explicit LocalHttpServer(juce::MemoryBlock replyBody, Mode mode = Mode::answer);
    ~LocalHttpServer() override;

    // "http://127.0.0.1:<port>/"
    juce::String getBaseUrl() const;

    struct Request
    {
        juce::String head; // request line and header lines, without the blank line
        juce::MemoryBlock body;
    };
    juce::Array<Request> getRequests() const;

    // A port on 127.0.0.1 where nothing listens (for the moment).
    static int findUnusedPort();

private:
    void run() override;
    void serve(juce::StreamingSocket& connection);

    const juce::MemoryBlock reply;
    const Mode mode;
    juce::StreamingSocket listener;
    juce::WaitableEvent stopEvent;
    mutable juce::CriticalSection lock;
    juce::Array<Request> requests;
};
