#pragma once
// A stand-in for a database server on 127.0.0.1 that asks every client for a
// clear-text password and records what it is given: what a hostile server
// would collect. Each connection is answered in turn on a thread of its own.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace santei::testing {

class FakePgListener {
public:
    FakePgListener() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t size = sizeof address;
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(listener_, 8) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return;
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~FakePgListener() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (listener_ >= 0) ::close(listener_);
    }
    int port() const { return port_; }
    int connections() const { return connections_; }
    std::vector<std::string> passwords() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return passwords_;
    }

private:
    static bool ReadAll(int fd, void* into, std::size_t size) {
        auto* bytes = static_cast<char*>(into);
        while (size > 0) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 3000) <= 0) return false;
            const ssize_t got = ::read(fd, bytes, size);
            if (got <= 0) return false;
            bytes += got;
            size -= static_cast<std::size_t>(got);
        }
        return true;
    }
    static std::uint32_t Int32(const unsigned char* b) {
        return (std::uint32_t(b[0]) << 24) | (std::uint32_t(b[1]) << 16) | (std::uint32_t(b[2]) << 8) | b[3];
    }
    static void Put32(std::string& out, std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
    }
    void Answer(int fd) {
        // The start-up message, after any request for encryption (refused).
        for (;;) {
            unsigned char head[8];
            if (!ReadAll(fd, head, 8)) return;
            const std::uint32_t length = Int32(head), code = Int32(head + 4);
            if (length < 8 || length > 10000) return;
            std::string rest(length - 8, '\0');
            if (!ReadAll(fd, rest.data(), rest.size())) return;
            if (code == 80877103 || code == 80877104) {  // SSL or GSS encryption request
                if (::write(fd, "N", 1) != 1) return;
                continue;
            }
            break;
        }
        std::string ask = "R";
        Put32(ask, 8);
        Put32(ask, 3);  // clear-text password, please
        if (::write(fd, ask.data(), ask.size()) != static_cast<ssize_t>(ask.size())) return;
        unsigned char head[5];
        if (!ReadAll(fd, head, 5) || head[0] != 'p') return;
        const std::uint32_t length = Int32(head + 1);
        if (length < 4 || length > 10000) return;
        std::string password(length - 4, '\0');
        if (!ReadAll(fd, password.data(), password.size())) return;
        while (!password.empty() && password.back() == '\0') password.pop_back();
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            passwords_.push_back(password);
        }
        std::string fields = std::string("SFATAL") + '\0' + "C28P01" + '\0' + "Mrefused" + '\0' + '\0';
        std::string refuse = "E";
        Put32(refuse, static_cast<std::uint32_t>(fields.size() + 4));
        refuse += fields;
        (void)::write(fd, refuse.data(), refuse.size());
    }
    void Serve() {
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            const int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0) continue;
            ++connections_;
            Answer(fd);
            ::close(fd);
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::string> passwords_;
};

}  // namespace santei::testing
