/*
 * Exercises HTTPClient against servers on this machine and checks that each request completes
 * once, on the main thread, with a response or an error. The fixture's fetch() sends a request and
 * turns the main loop until the completion has run. Most tests add routes to a local server and
 * start it; RawAnswer stands in where the bytes on the wire must be malformed or exact. The last
 * test works without the fixture, because it has to destroy the client while a request is still
 * running.
 */
#include "platform/foundation/RunLoop.h"
#include "platform/services/HTTPClient.h"
#include "tests/support/LocalHTTPServer.h"
#include "tests/support/MainQueuePump.h"
#include "tests/support/ManualMainLoop.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// Filled in by the completion. The count is kept apart from the response and the error, so that a
// repeated completion can be told from a single one.
struct Outcome {
    int calls = 0;
    bool onMainThread = false;
    std::optional<HTTPResponse> response;
    std::optional<NSError> error;
};

class HTTPClientTest : public ::testing::Test {
protected:
    // Only registers the route. Tests start the server themselves, after adding their own.
    void SetUp() override { server.serveJSON("/hello", R"({"greeting":"hi"})"); }

    // Sends the request and waits for its completion, then lets the loop turn a few more times so a
    // second delivery would be seen.
    Outcome fetch(HTTPRequest request) {
        // Shared with the completion, so the object outlives this call if the completion should
        // run late.
        auto outcome = std::make_shared<Outcome>();
        client.send(std::move(request), [outcome](std::optional<HTTPResponse> r, std::optional<NSError> e) {
            ++outcome->calls;
            outcome->onMainThread = RunLoop::main().isMainThread();
            outcome->response = std::move(r);
            outcome->error = std::move(e);
        });
        EXPECT_TRUE(testsupport::pumpMainQueueUntil([&] { return outcome->calls > 0; }));
        for (int i = 0; i < 3; ++i)
            RunLoop::main().runDue();
        return *outcome;
    }
    Outcome fetch(const std::string& url) { return fetch(HTTPRequest{url}); }

    testsupport::LocalHTTPServer server;
    HTTPClient client;
    // NOTE: last, so that the loop is clean after the client is made and before it goes.
    testsupport::ManualMainLoop loop;
};

// A server on 127.0.0.1 that answers its first connection with raw bytes, then closes it.
class RawAnswer {
public:
    explicit RawAnswer(std::string bytes) {
        // The port is left at zero in the address below, so the system picks a free one, and
        // getsockname() then tells which.
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        // The address and the port travel in network byte order, hence htonl() here and ntohs()
        // for the port.
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 1);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // The socket is already listening when the thread starts, so a client may connect before
        // accept() is reached. The bytes are moved into the thread, which owns them from then on.
        thread_ = std::thread([this, bytes = std::move(bytes)] {
            // Fails when the destructor shuts the listener down before a client came; the thread
            // then ends without answering.
            int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0)
                return;
            // The request is taken off the socket before closing: closing with unread data can
            // reset the connection, and the client could lose the answer. MSG_NOSIGNAL turns a
            // client that has gone away into a failed send instead of a SIGPIPE.
            char request[4096];
            [[maybe_unused]] auto read = ::recv(client, request, sizeof request, 0);
            ::send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            ::close(client);
        });
    }
    // The order matters: shutdown() wakes a thread still waiting in accept(), join() waits for it
    // to finish, and only then is the descriptor closed, so the thread does not use a closed one.
    ~RawAnswer() {
        ::shutdown(listener_, SHUT_RDWR);
        thread_.join();
        ::close(listener_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config"; }

private:
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// Takes the bytes as they are, without checking an encoding or stopping at a zero byte.
std::string text(const Data& d) {
    return std::string(d.begin(), d.end());
}

} // namespace

TEST_F(HTTPClientTest, DeliversTheAnswerOnceOnTheMainThread) {
    server.start();
    Outcome o = fetch(server.url("/hello"));
    EXPECT_EQ(o.calls, 1);
    EXPECT_TRUE(o.onMainThread);
    ASSERT_TRUE(o.response);
    EXPECT_FALSE(o.error);
    EXPECT_EQ(o.response->statusCode, 200);
    EXPECT_TRUE(o.response->isSuccess());
    EXPECT_EQ(text(o.response->body), R"({"greeting":"hi"})");
}

TEST_F(HTTPClientTest, ErrorStatusesAreAnswersForTheCallerToJudge) {
    server.serveJSON("/missing", "{}", 404);
    server.serveJSON("/broken", "{}", 500);
    server.start();
    // A status of 404 or 500 still fills the response and leaves the error empty. isSuccess() is
    // what tells these answers from a 200.
    for (auto [path, status] : {std::pair{"/missing", 404}, std::pair{"/broken", 500}}) {
        SCOPED_TRACE(path);
        Outcome o = fetch(server.url(path));
        ASSERT_TRUE(o.response);
        EXPECT_FALSE(o.error);
        EXPECT_EQ(o.response->statusCode, status);
        EXPECT_FALSE(o.response->isSuccess());
    }
}

TEST_F(HTTPClientTest, FollowsRedirectsBetweenHTTPAddresses) {
    // The redirect names only a path, so the client has to resolve it against the address it
    // asked.
    server.server().Get("/moved",
                        [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
    server.start();
    Outcome o = fetch(server.url("/moved"));
    ASSERT_TRUE(o.response);
    // The response carries the address that was finally reached, not the one requested.
    EXPECT_EQ(o.response->url, server.url("/hello"));
    EXPECT_EQ(text(o.response->body), R"({"greeting":"hi"})");
}

TEST_F(HTTPClientTest, ASlowServerTimesOut) {
    server.server().Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        res.set_content("late", "text/plain");
    });
    server.start();
    HTTPRequest request{server.url("/slow")};
    // The timeout is in seconds: 0.1 runs out halfway through the handler's sleep of 200
    // milliseconds.
    request.timeout = 0.1;
    Outcome o = fetch(request);
    EXPECT_EQ(o.calls, 1);
    EXPECT_FALSE(o.response);
    ASSERT_TRUE(o.error);
    EXPECT_EQ(o.error->localizedDescription, "The request timed out.");
}

TEST_F(HTTPClientTest, AnswersLargerThanTheCapAreRefused) {
    // One body of 5000 bytes is used on both sides of the limit: too large for a cap of 4000, and
    // just right for one of 5000.
    std::string big(5000, 'x');
    server.serveJSON("/big", big);
    // Without a length up front, the cap has to be enforced while the body streams in.
    server.server().Get("/big-chunked", [big](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [big](size_t, httplib::DataSink& sink) {
            // Five pieces of 1000 bytes: the first four just fill the cap of 4000, and the fifth
            // goes over it.
            for (int i = 0; i < 5; ++i)
                sink.write(big.data(), 1000);
            sink.done();
            return true;
        });
    });
    server.start();
    // Both ways of sending must end in the same message, with no part of the body handed over.
    for (const char* path : {"/big", "/big-chunked"}) {
        SCOPED_TRACE(path);
        HTTPRequest request{server.url(path)};
        request.maxResponseBytes = 4000;
        Outcome o = fetch(request);
        EXPECT_FALSE(o.response);
        ASSERT_TRUE(o.error);
        EXPECT_EQ(o.error->localizedDescription, "The answer is larger than 4000 bytes.");
    }
    HTTPRequest exact{server.url("/big")};
    // The cap is inclusive, so a body of exactly that size is accepted.
    exact.maxResponseBytes = 5000;
    Outcome o = fetch(exact);
    ASSERT_TRUE(o.response);
    EXPECT_EQ(o.response->body.size(), 5000u);
}

TEST_F(HTTPClientTest, SchemesOtherThanHTTPAreRefusedWithoutARequest) {
    testsupport::TemporaryFolder folder;
    // The file exists and is readable, so the file addresses cannot fail merely because there is
    // nothing to open.
    auto file = folder.write("file.json", "[1,2]").string();
    server.start();
    std::string host = "127.0.0.1:" + std::to_string(server.port());
    // Covers file addresses in several spellings, other network schemes pointed at the running
    // server, a scheme without a host, an empty address and one with no scheme.
    for (std::string url : {"file://" + file, "FILE://" + file, "File:" + file, "ftp://" + host + "/x",
                            "gopher://" + host + "/", "dict://" + host + "/d",
                            std::string("javascript:alert(1)"), std::string(""), std::string("no scheme")}) {
        SCOPED_TRACE(url);
        Outcome o = fetch(url);
        EXPECT_EQ(o.calls, 1);
        EXPECT_FALSE(o.response);
        ASSERT_TRUE(o.error);
        EXPECT_FALSE(o.error->localizedDescription.empty());
    }
    // The server was running all along, so a count of zero shows that no HTTP request was made for
    // these addresses.
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(HTTPClientTest, SchemesAreComparedWithoutRegardToCase) {
    server.start();
    for (std::string scheme : {"HTTP", "Http"}) {
        // The address is put together by hand because url() would supply its own scheme.
        Outcome o = fetch(scheme + "://127.0.0.1:" + std::to_string(server.port()) + "/hello");
        ASSERT_TRUE(o.response) << scheme;
        EXPECT_EQ(o.response->statusCode, 200);
    }
}

// The first address is plain HTTP and passes, so this shows that the limit on schemes also holds
// for the target of a redirect.
TEST_F(HTTPClientTest, ARedirectToALocalFileIsRefused) {
    testsupport::TemporaryFolder folder;
    auto secret = folder.write("secret.txt", "secret");
    server.server().Get("/sneaky", [secret](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("file://" + secret.string());
    });
    server.start();
    Outcome o = fetch(server.url("/sneaky"));
    EXPECT_FALSE(o.response);
    ASSERT_TRUE(o.error);
}

TEST_F(HTTPClientTest, AnUnreachablePortIsAnError) {
    // The server is not started; the port comes from a helper that finds one nobody is listening
    // on.
    Outcome o = fetch("http://127.0.0.1:" + std::to_string(testsupport::unusedLocalPort()) + "/");
    EXPECT_EQ(o.calls, 1);
    EXPECT_FALSE(o.response);
    ASSERT_TRUE(o.error);
    EXPECT_NE(o.error->localizedDescription.find("Could not connect to the server"), std::string::npos);
}

TEST_F(HTTPClientTest, AServerWhoseCertificateIsNotTrustedIsRefused) {
    // Needs a server of its own, since the fixture's speaks plain HTTP.
    testsupport::LocalHTTPServer tls(testsupport::LocalHTTPServer::Transport::selfSignedTLS);
    tls.serveJSON("/hello", "{}");
    tls.start();
    Outcome o = fetch(tls.url("/hello"));
    EXPECT_FALSE(o.response);
    ASSERT_TRUE(o.error);
    EXPECT_NE(o.error->localizedDescription.find("A secure connection to the server could not be made"),
              std::string::npos)
        << o.error->localizedDescription;
    // The connection is given up during the handshake, before the request goes out.
    EXPECT_EQ(tls.requestCount(), 0);
}

TEST_F(HTTPClientTest, AnAnswerCutOffInsideItsHeaderIsAnError) {
    // The bytes stop in the middle of a header name, without the blank line that ends a header.
    // The 200 on the first line must not be enough to make this a response.
    RawAnswer cut("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Le");
    Outcome o = fetch(cut.url());
    EXPECT_FALSE(o.response);
    ASSERT_TRUE(o.error);
    EXPECT_NE(o.error->localizedDescription.find("connection was lost"), std::string::npos)
        << o.error->localizedDescription;

    // An interim 100 answer has a header block of its own. The client has to go on to the 200 that
    // follows and deliver only the two bytes of its body.
    RawAnswer whole("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
    Outcome answered = fetch(whole.url());
    ASSERT_TRUE(answered.response);
    EXPECT_EQ(text(answered.response->body), "ok");
}

TEST_F(HTTPClientTest, RequestsRunSideBySide) {
    server.server().Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        res.set_content("slow", "text/plain");
    });
    server.start();
    std::vector<std::string> order;
    // The slow request goes first. If the client worked through requests one by one, "slow" would
    // be first in the list; here /hello finishes during the 200 milliseconds.
    client.send(HTTPRequest{server.url("/slow")}, [&](auto r, auto) { order.push_back(text(r->body)); });
    client.send(HTTPRequest{server.url("/hello")}, [&](auto r, auto) { order.push_back("hello"); });
    ASSERT_TRUE(testsupport::pumpMainQueueUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"hello", "slow"}));
}

TEST(HTTPClientShutdown, ARequestInFlightIsAbandonedWhenTheClientGoesAway) {
    // Without the fixture nothing else cleans the shared main loop, so it is reset both before and
    // after.
    RunLoop::main().reset();
    testsupport::LocalHTTPServer server;
    // Atomic, because it is set on a server thread and read on this one.
    std::atomic<bool> reached{false};
    server.server().Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        reached = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        res.set_content("late", "text/plain");
    });
    server.start();
    bool called = false;
    {
        HTTPClient client;
        client.send(HTTPRequest{server.url("/slow")}, [&](auto, auto) { called = true; });
        // Waits until the handler is running, so the request is truly under way when the client is
        // destroyed at the end of this block.
        while (!reached)
            std::this_thread::yield();
    }
    // Runs whatever the client may have queued before it went. The completion must not be among
    // it, since the caller's side may be gone by then.
    RunLoop::main().drain();
    EXPECT_FALSE(called);
    RunLoop::main().reset();
}
