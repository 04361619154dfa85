/*
 * Serves canned replies over real loopback sockets, so download code can be tested without a
 * network. An acceptor thread starts one thread per connection, which reads the request, counts
 * the hit, copies the route's reply and sends it. Tests may call route() and hits() meanwhile, as
 * _m guards the routes, the counts and the thread list. Setting _stop ends the loops, which look
 * at it between short waits so that the destructor's joins return soon.
 */
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace test {

// A small HTTP/1.0 server on 127.0.0.1 (a free port) for tests of remote loads: each path answers
// with a fixed reply; a reply may stall before its body or never answer at all.
class LocalHttpServer {
public:
    // Keep the order of the members: serve() fills its 404 reply by position.
    struct Reply {
        int status = 200;
        std::string contentType = "application/octet-stream";
        std::vector<std::uint8_t> body;
        std::string location;  // for redirects
        int stallMs = 0;       // wait before answering
        bool hang = false;     // never answer (until the server stops)
    };

    LocalHttpServer() {
        _listen = ::socket(AF_INET, SOCK_STREAM, 0);
        if (_listen < 0) throw std::runtime_error("no socket");
        int yes = 1;
        ::setsockopt(_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel choose; getsockname below reads back the port it gave, so several
        // servers can run at once.
        addr.sin_port = 0;
        if (::bind(_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(_listen, 16) != 0)
            throw std::runtime_error("cannot listen on 127.0.0.1");
        socklen_t len = sizeof addr;
        ::getsockname(_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        _port = ntohs(addr.sin_port);
        // Started last, when the socket listens and the port is known.
        _acceptor = std::thread([this] { acceptLoop(); });
    }

    ~LocalHttpServer() {
        // The order matters: once the acceptor is joined no connection can be added, so the list
        // taken next is complete. The listening socket is closed when no thread polls it any more.
        _stop = true;
        if (_acceptor.joinable()) _acceptor.join();
        std::vector<std::thread> conns;
        {
            std::lock_guard<std::mutex> lock(_m);
            // The threads are moved out under the lock and joined without it, because serve()
            // needs _m to finish and would otherwise deadlock with the join.
            conns.swap(_connections);
        }
        for (auto& t : conns)
            if (t.joinable()) t.join();
        ::close(_listen);
    }

    void route(const std::string& path, Reply reply) {
        std::lock_guard<std::mutex> lock(_m);
        _routes[path] = std::move(reply);
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }
    int port() const { return _port; }
    // Requests for paths without a route are counted too, and a query string is part of the path.
    int hits(const std::string& path) const {
        std::lock_guard<std::mutex> lock(_m);
        auto it = _hits.find(path);
        return it == _hits.end() ? 0 : it->second;
    }

private:
    void acceptLoop() {
        while (!_stop) {
            pollfd p{_listen, POLLIN, 0};
            // The 20 ms limit lets the loop notice _stop; a blocking accept would hold up the
            // destructor.
            if (::poll(&p, 1, 20) <= 0) continue;
            int fd = ::accept(_listen, nullptr, nullptr);
            if (fd < 0) continue;
            std::lock_guard<std::mutex> lock(_m);
            // serve() owns fd and closes it. Finished threads stay in the list until the
            // destructor joins them.
            _connections.emplace_back([this, fd] { serve(fd); });
        }
    }

    // Sleeps in small steps so that a stopping server does not wait for a long stall.
    void pause(int ms) {
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!_stop && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    void serve(int fd) {
        std::string request;
        char buf[1024];
        // The blank line ends the request's headers; a request body is not waited for.
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384 && !_stop) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            request.append(buf, std::size_t(n));
        }
        std::string path;
        // "GET /icon.png HTTP/1.0" has spaces at 3 and 13, so the path is the 9 characters from 4.
        // A request without a space leaves the path empty.
        if (auto sp = request.find(' '); sp != std::string::npos) {
            auto sp2 = request.find(' ', sp + 1);
            path = request.substr(sp + 1, sp2 == std::string::npos ? std::string::npos : sp2 - sp - 1);
        }
        Reply reply;
        bool known = false;
        {
            // The reply is copied so that the lock is free during a stall or a slow send, and
            // other connections go on.
            std::lock_guard<std::mutex> lock(_m);
            ++_hits[path];
            if (auto it = _routes.find(path); it != _routes.end()) {
                reply = it->second;
                known = true;
            }
        }
        if (!known) reply = Reply{404, "text/plain", {'n', 'o'}, {}, 0, false};
        if (reply.hang) {
            while (!_stop) pause(50);
            ::close(fd);
            return;
        }
        // The stall comes before the status line, so the client sees no byte until it is over.
        if (reply.stallMs) pause(reply.stallMs);
        std::string head = "HTTP/1.0 " + std::to_string(reply.status) + " X\r\nContent-Type: " + reply.contentType +
                           "\r\nContent-Length: " + std::to_string(reply.body.size()) + "\r\n";
        if (!reply.location.empty()) head += "Location: " + reply.location + "\r\n";
        head += "Connection: close\r\n\r\n";
        sendAll(fd, head.data(), head.size());
        sendAll(fd, reinterpret_cast<const char*>(reply.body.data()), reply.body.size());
        ::shutdown(fd, SHUT_WR);
        ::close(fd);
    }

    static void sendAll(int fd, const char* data, std::size_t len) {
        while (len > 0) {
            // send may take part of the data, hence the loop. MSG_NOSIGNAL turns a client that has
            // hung up into an error return; without it SIGPIPE would kill the test program.
            ssize_t n = ::send(fd, data, len, MSG_NOSIGNAL);
            if (n <= 0) return;
            data += n;
            len -= std::size_t(n);
        }
    }

    int _listen = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::thread _acceptor;
    // Mutable so that the const hits() can lock it.
    mutable std::mutex _m;
    std::vector<std::thread> _connections;
    std::map<std::string, Reply> _routes;
    std::map<std::string, int> _hits;
};

}  // namespace test
