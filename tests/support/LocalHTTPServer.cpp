#include "tests/support/LocalHTTPServer.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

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

namespace {

std::unique_ptr<httplib::Server> makeServer(LocalHTTPServer::Transport transport) {
    if (transport == LocalHTTPServer::Transport::plain)
        return std::make_unique<httplib::Server>();
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    X509_set_issuer_name(certificate, name);
    X509_sign(certificate, key, EVP_sha256());
    auto server = std::make_unique<httplib::SSLServer>(certificate, key);
    X509_free(certificate);
    EVP_PKEY_free(key);
    return server;
}

} // namespace

LocalHTTPServer::LocalHTTPServer(Transport transport)
    : server_(makeServer(transport))
    , state_(std::make_unique<LocalHTTPServerState>())
    , scheme_(transport == Transport::plain ? "http" : "https") {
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
    return scheme_ + "://127.0.0.1:" + std::to_string(port_) + path;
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
