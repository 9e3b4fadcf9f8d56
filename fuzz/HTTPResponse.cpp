// Whatever a server answers, a transfer ends in a response or an error, and a response's body
// stays within the request's cap. The bytes are the server's whole answer to the first
// connection, from a listener on the loopback address; every connection, redirects included,
// goes there, and later ones are closed unanswered.
#include "platform/services/HTTPTransfer.h"

#include <arpa/inet.h>
#include <cstdint>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int listener(int& port) {
    static int fd = -1;
    static int boundPort = 0;
    if (fd < 0) {
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 16) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            __builtin_trap();
        boundPort = ntohs(address.sin_port);
    }
    port = boundPort;
    return fd;
}

// Answers waiting connections: the first with the bytes, the others with nothing.
void answer(int server, const std::uint8_t* data, std::size_t size, int& answered) {
    for (int client; (client = ::accept4(server, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
        if (answered++ == 0) {
            int buffer = 256 * 1024;
            ::setsockopt(client, SOL_SOCKET, SO_SNDBUF, &buffer, sizeof buffer);
            if (size > 0 && ::send(client, data, size, MSG_NOSIGNAL) != static_cast<ssize_t>(size))
                __builtin_trap();
        }
        ::close(client);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The answer must fit the socket's buffer, as it is sent whole at once.
    if (size > 64 * 1024)
        return 0;
    int port = 0;
    int server = listener(port);

    HTTPRequest request{"http://fuzz.invalid/config"};
    request.timeout = 5;
    request.maxResponseBytes = 4096;
    // The harness drives the transfer itself, through libcurl linked in directly.
    HTTPTransfer transfer(*CurlLibrary::get(), request);
    CURL* e = transfer.handle();
    std::string everywhere = "::127.0.0.1:" + std::to_string(port);
    curl_slist* connectTo = curl_slist_append(nullptr, everywhere.c_str());
    curl_easy_setopt(e, CURLOPT_CONNECT_TO, connectTo);
    curl_easy_setopt(e, CURLOPT_NOPROXY, "*");

    CURLM* multi = curl_multi_init();
    curl_multi_add_handle(multi, e);
    int answered = 0;
    CURLcode result = CURLE_OK;
    for (bool done = false; !done;) {
        int running = 0;
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued))
            if (msg->msg == CURLMSG_DONE) {
                result = msg->data.result;
                done = true;
            }
        if (done)
            break;
        curl_waitfd wait{server, CURL_WAIT_POLLIN, 0};
        curl_multi_poll(multi, &wait, 1, 100, nullptr);
        answer(server, data, size, answered);
    }
    curl_multi_remove_handle(multi, e);
    curl_multi_cleanup(multi);
    curl_slist_free_all(connectTo);

    auto [response, error] = transfer.finish(result);
    if (response.has_value() == error.has_value())
        __builtin_trap();
    if (response && response->body.size() > request.maxResponseBytes)
        __builtin_trap();
    if (error && error->localizedDescription.empty())
        __builtin_trap();
    return 0;
}
