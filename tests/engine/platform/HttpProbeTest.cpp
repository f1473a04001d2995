/*
 * Drives HttpProbe::HeadAsync against in-process loopback servers and a port with no listener, so
 * no outside host is contacted. Each probe returns a task whose result Wait polls for on the test
 * thread. A refused connection, an error status and a refused address all come back as ordinary
 * results rather than failed tasks. The last test adds the dispatcher, whose queue must be drained
 * on the bound thread before a continuation runs.
 */
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/core/Dispatcher.h"
#include "engine/platform/HttpProbe.h"
#include "engine/platform/LoopbackHttpServer.h"

using engine::HttpProbe;
using engine::HttpProbeResult;
using engine::LoopbackHttpServer;

namespace {

// Polls rather than blocks, so a probe that hangs fails the test after ten seconds instead of
// stopping the run. An unfinished or failed task yields a default result, which lets the caller's
// own checks still execute.
HttpProbeResult Wait(engine::Task<HttpProbeResult> task) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!task.IsCompleted() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    return task.TryResult().value_or(HttpProbeResult{});
}

// A loopback port that nothing listens on.
int ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, which asks the kernel for a free one; getsockname
    // then reads back its choice. With no call to listen, a connection to that port is refused.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof(addr);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    const int port = ntohs(addr.sin_port);
    ::close(fd);
    return port;
}

TEST(HttpProbe, AnAnsweringServerIsReachableAndErrorStatusesAreNot) {
    struct Case {
        int status;
        bool reachable;
    };
    for (const Case c : {Case{200, true}, Case{204, true}, Case{301, true}, Case{404, false}, Case{500, false}}) {
        auto server = LoopbackHttpServer::Start(c.status);
        ASSERT_NE(server, nullptr);
        const HttpProbeResult r = Wait(HttpProbe::HeadAsync(server->Url(), 3));
        EXPECT_TRUE(r.responded) << c.status;
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.Succeeded(), c.reachable) << c.status;
        if (!c.reachable) {
            // The message must contain the code itself, for example "404".
            EXPECT_NE(r.error.find(std::to_string(c.status)), std::string::npos) << r.error;
        }
        // Exactly one request per probe: an error status must not trigger a retry.
        EXPECT_EQ(server->RequestsServed(), 1);
    }
}

TEST(HttpProbe, AClosedPortFailsWithTheTransferError) {
    const HttpProbeResult r = Wait(HttpProbe::HeadAsync("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/", 3));
    EXPECT_FALSE(r.responded);
    EXPECT_FALSE(r.Succeeded());
    EXPECT_FALSE(r.error.empty());
}

TEST(HttpProbe, OnlyHttpAndHttpsAddressesAreSent) {
    const struct {
        const char* url;
        bool probeable;
    } cases[] = {
        {"http://127.0.0.1:1/", true}, {"HTTPS://example.com", true}, {"ftp://example.com/", false},
        {"file:///etc/passwd", false}, {"https:///path", false},     {"example.com", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(HttpProbe::IsProbeableUrl(c.url), c.probeable) << c.url;
    // The address check also applies inside HeadAsync, and the refusal still completes the task
    // successfully, as Wait expects.
    const HttpProbeResult r = Wait(HttpProbe::HeadAsync("file:///etc/passwd", 1));
    EXPECT_FALSE(r.responded);
    EXPECT_FALSE(r.Succeeded());
}

TEST(HttpProbe, TheResultReachesTheMainThreadThroughTheDispatcher) {
    // IsMainThread compares against the bound thread, so binding must come before the probe. Clear
    // drops work queued earlier.
    engine::MainThreadDispatcher::BindToCurrentThread();
    engine::MainThreadDispatcher::Clear();
    auto server = LoopbackHttpServer::Start(200);
    ASSERT_NE(server, nullptr);
    auto task = HttpProbe::HeadAsync(server->Url(), 3);
    bool ranOnMain = false;
    task.ContinueWith([&](const engine::Task<HttpProbeResult>&) { ranOnMain = engine::MainThreadDispatcher::IsMainThread(); });
    // Nothing is drained here, so the task itself must finish without the main thread's help.
    Wait(task);
    // The continuation waits for the main thread's next drain.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!ranOnMain && std::chrono::steady_clock::now() < deadline) {
        engine::MainThreadDispatcher::Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(ranOnMain);
}

}  // namespace
