#pragma once

#include <functional>
#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace testsupport {

// A real HTTP server on 127.0.0.1 at a free port, for the clients that speak to hosted services.
// Handlers are cpp-httplib's; the server runs on its own thread until the object goes away.
class LocalHTTPServer {
public:
    enum class Transport {
        plain,
        selfSignedTLS, // https with a throwaway certificate that no client trusts
    };

    explicit LocalHTTPServer(Transport transport = Transport::plain);
    ~LocalHTTPServer();

    httplib::Server& server() { return *server_; }
    int port() const { return port_; }
    // "http://127.0.0.1:<port><path>" (https with TLS)
    std::string url(const std::string& path) const;

    // Answers GET <path> with the body, the status and a JSON content type.
    void serveJSON(const std::string& path, std::string body, int status = 200);
    // How many requests reached the server.
    int requestCount() const;

    // Starts serving; call after the handlers are installed.
    void start();

private:
    std::unique_ptr<httplib::Server> server_;
    std::unique_ptr<struct LocalHTTPServerState> state_;
    int port_ = 0;
    std::string scheme_ = "http";
};

// A port on 127.0.0.1 that nothing listens on.
int unusedLocalPort();

} // namespace testsupport
