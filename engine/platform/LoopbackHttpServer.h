#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace engine {

// A tiny HTTP server on 127.0.0.1 that answers every request with one fixed status and no body:
// the embedded services' reachability address, and a stand-in server for tests.
class LoopbackHttpServer {
public:
    // Null when no loopback port could be opened.
    static std::unique_ptr<LoopbackHttpServer> Start(int status = 200);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int Port() const { return port_; }
    // "http://127.0.0.1:<port>/"
    std::string Url() const;
    int RequestsServed() const { return served_.load(); }

private:
    LoopbackHttpServer(int listenFd, int port, int status);
    void Serve();

    int listenFd_ = -1;
    int port_ = 0;
    int status_ = 200;
    std::atomic<bool> stopping_{false};
    std::atomic<int> served_{0};
    std::thread thread_;
};

}  // namespace engine
