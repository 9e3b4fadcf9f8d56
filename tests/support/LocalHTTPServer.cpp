#include "tests/support/LocalHTTPServer.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace testsupport {

struct LocalHTTPServerState {
    std::thread thread;
    std::atomic<int> requests{0};
};

LocalHTTPServer::LocalHTTPServer()
    : server_(std::make_unique<httplib::Server>())
    , state_(std::make_unique<LocalHTTPServerState>()) {
    // One request per connection: a kept-alive connection would hold the server's stop for seconds.
    server_->set_keep_alive_max_count(1);
    server_->set_pre_routing_handler([state = state_.get()](const httplib::Request&, httplib::Response&) {
        ++state->requests;
        return httplib::Server::HandlerResponse::Unhandled;
    });
    port_ = server_->bind_to_any_port("127.0.0.1");
}

LocalHTTPServer::~LocalHTTPServer() {
    server_->stop();
    if (state_->thread.joinable())
        state_->thread.join();
}

std::string LocalHTTPServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LocalHTTPServer::serveJSON(const std::string& path, std::string body, int status) {
    server_->Get(path, [body = std::move(body), status](const httplib::Request&, httplib::Response& res) {
        res.status = status;
        res.set_content(body, "application/json");
    });
}

int LocalHTTPServer::requestCount() const {
    return state_->requests.load();
}

void LocalHTTPServer::start() {
    state_->thread = std::thread([server = server_.get()] { server->listen_after_bind(); });
    // stop() is ignored until the accept loop runs, so a test that ends at once would hang.
    while (!server_->is_running())
        std::this_thread::yield();
}

int unusedLocalPort() {
    // A socket bound but never listening: connections to its port are refused, and no other
    // program can take the port while the socket lives. It is kept for the whole test run.
    static int fd = -1;
    static int port = 0;
    if (fd < 0) {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    return port;
}

} // namespace testsupport
