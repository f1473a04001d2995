/*
 * Runs a one-thread HTTP responder on the loopback interface. Start opens the socket and hands it
 * to the constructor, which launches Serve; the thread then accepts clients one at a time until
 * the destructor raises the stop flag. The stop flag and the request counter are atomics, as they
 * are shared between that thread and the owner.
 */
#include "engine/platform/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace engine {
namespace {

// The phrase is only informative; a status not listed here is still sent with its own number.
const char* ReasonOf(int status) {
    switch (status) {
        case 200: return "OK";
        case 204: return "No Content";
        case 301: return "Moved Permanently";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        case 503: return "Service Unavailable";
        default: return "Status";
    }
}

}  // namespace

std::unique_ptr<LoopbackHttpServer> LoopbackHttpServer::Start(int status) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return nullptr;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads back which one it was.
    addr.sin_port = 0;
    socklen_t len = sizeof(addr);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 || ::listen(fd, 16) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<LoopbackHttpServer>(new LoopbackHttpServer(fd, ntohs(addr.sin_port), status));
}

LoopbackHttpServer::LoopbackHttpServer(int listenFd, int port, int status)
    : listenFd_(listenFd), port_(port), status_(status) {
    // Started in the body, once every member is initialised, because Serve uses them at once.
    thread_ = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    stopping_ = true;
    // Joining before the close keeps Serve from polling a descriptor that is already closed and
    // perhaps reused.
    if (thread_.joinable()) thread_.join();
    if (listenFd_ >= 0) ::close(listenFd_);
}

std::string LoopbackHttpServer::Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

void LoopbackHttpServer::Serve() {
    while (!stopping_) {
        pollfd p{listenFd_, POLLIN, 0};
        // The 50 ms limit lets an idle loop notice the stop flag; a blocking accept would hold up
        // the destructor's join.
        if (::poll(&p, 1, 50) <= 0) continue;
        const int client = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        // Read the request head (up to the blank line, or what arrives within a short wait).
        std::string head;
        char buf[1024];
        // The size limit is tested before each read, so the head can pass 16384 by up to 1023
        // bytes.
        while (head.find("\r\n\r\n") == std::string::npos && head.size() < 16384) {
            pollfd c{client, POLLIN, 0};
            // After 500 ms of silence the reply goes out anyway, even to an incomplete request.
            if (::poll(&c, 1, 500) <= 0) break;
            const ssize_t n = ::recv(client, buf, sizeof(buf), 0);
            if (n <= 0) break;
            head.append(buf, static_cast<size_t>(n));
        }
        const std::string reply = "HTTP/1.1 " + std::to_string(status_) + " " + ReasonOf(status_) +
                                  "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        ++served_;  // before the reply, so a client holding its answer sees the count
        ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
        ::shutdown(client, SHUT_RDWR);
        ::close(client);
    }
}

}  // namespace engine
