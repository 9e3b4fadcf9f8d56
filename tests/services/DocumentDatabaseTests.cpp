/*
 * Reads collections through DocumentDatabase from a local HTTP server and checks that each read
 * ends in either a snapshot or an error. The fixture's read() does the shared work: it configures
 * a fresh database, starts the query, pumps the main queue and returns what the callback got. The
 * tests register their routes, start the server, and then vary the answer, the base address or the
 * collection name.
 */
#include "platform/services/DocumentDatabase.h"
#include "tests/support/LocalHTTPServer.h"
#include "tests/support/MainQueuePump.h"
#include "tests/support/ManualMainLoop.h"

#include <gtest/gtest.h>
#include <httplib.h>

namespace {

// What one getDocuments() call delivered. Calls are counted, so that a second delivery is noticed
// as well as a missing one.
struct QueryOutcome {
    int calls = 0;
    bool onMainThread = false;
    std::shared_ptr<QuerySnapshot> snapshot;
    std::optional<NSError> error;
};

class DocumentDatabaseTest : public ::testing::Test {
protected:
    QueryOutcome read(const std::string& base, const std::string& collection) {
        DocumentDatabase database;
        database.configure(base);
        // The callback shares ownership of the outcome, so it can be written to whenever the
        // answer comes, even after this function has returned.
        auto outcome = std::make_shared<QueryOutcome>();
        database.collection(collection)
            .getDocuments([outcome](std::shared_ptr<QuerySnapshot> snapshot, std::optional<NSError> error) {
                ++outcome->calls;
                outcome->onMainThread = RunLoop::main().isMainThread();
                outcome->snapshot = std::move(snapshot);
                outcome->error = std::move(error);
            });
        EXPECT_TRUE(testsupport::pumpMainQueueUntil([&] { return outcome->calls > 0; }));
        // A few more turns of the loop give a repeated callback the chance to show up before the
        // count is checked.
        for (int i = 0; i < 3; ++i)
            RunLoop::main().runDue();
        EXPECT_EQ(outcome->calls, 1);
        EXPECT_TRUE(outcome->onMainThread);
        // Exactly one of the two.
        EXPECT_NE(outcome->snapshot == nullptr, !outcome->error.has_value());
        return *outcome;
    }
    // Uses the local server's /docs as the base, so a collection c0 is requested from /docs/c0.
    QueryOutcome read(const std::string& collection) { return read(server.url("/docs"), collection); }

    testsupport::ManualMainLoop loop;
    testsupport::LocalHTTPServer server;
};

} // namespace

TEST_F(DocumentDatabaseTest, AnEmptyCollectionIsAResultWithoutDocuments) {
    server.serveJSON("/docs/BrandingHomePage", R"({"documents": []})");
    server.start();
    QueryOutcome o = read("BrandingHomePage");
    ASSERT_TRUE(o.snapshot);
    EXPECT_TRUE(o.snapshot->isEmpty());
    EXPECT_FALSE(o.error);
}

// The first document has the identifier "b" and the second "a", so sorting by identifier would be
// noticed.
TEST_F(DocumentDatabaseTest, DocumentsKeepTheirOrderIdentifiersAndTypedFields) {
    server.serveJSON("/docs/BrandingHomePage", R"({"documents": [
        {"id": "b", "fields": {"app_url": "https://example.org/app", "image_url": "https://example.org/i.gif",
                               "weight": 3, "live": true, "ratio": 0.5, "tags": ["x"], "extra": null}},
        {"id": "a", "fields": {}}]})");
    server.start();
    QueryOutcome o = read("BrandingHomePage");
    ASSERT_TRUE(o.snapshot);
    ASSERT_EQ(o.snapshot->count(), 2u);
    const auto& first = o.snapshot->documents[0];
    EXPECT_EQ(first.documentID, "b");
    EXPECT_EQ(first.data().at("app_url"), Value("https://example.org/app"));
    EXPECT_EQ(first.data().at("image_url"), Value("https://example.org/i.gif"));
    EXPECT_EQ(first.data().at("weight"), Value(3));
    EXPECT_EQ(first.data().at("live"), Value(true));
    EXPECT_EQ(first.data().at("ratio"), Value(0.5));
    EXPECT_EQ(first.data().at("tags"), Value(Array{"x"}));
    // A JSON null stays in the data as a null value; the key is not dropped.
    EXPECT_TRUE(first.data().at("extra").isNull());
    EXPECT_EQ(o.snapshot->documents[1].documentID, "a");
    EXPECT_TRUE(o.snapshot->documents[1].data().empty());
}

TEST_F(DocumentDatabaseTest, MalformedAnswersAreErrors) {
    // Grouped by depth: text that is not JSON, a wrong top level, a wrong type for the list, then
    // faults in a single document. In the one ending in "tail" the first document is good, yet the
    // whole answer is refused: there are no partial results.
    const char* answers[] = {
        "",
        "not json",
        "[]",
        "{}",
        R"({"documents": {}})",
        R"({"documents": [1]})",
        R"({"documents": [{"fields": {}}]})",
        R"({"documents": [{"id": 7, "fields": {}}]})",
        R"({"documents": [{"id": "a"}]})",
        R"({"documents": [{"id": "a", "fields": []}]})",
        R"({"documents": [{"id": "a", "fields": {}}, "tail"]})",
        R"({"documents": [{"id": "a", "fields": {"x": 1})",
    };
    // Each answer gets a route of its own, /docs/c0 to /docs/c11, because routes are set up before
    // the server starts.
    for (size_t i = 0; i < std::size(answers); ++i)
        server.serveJSON("/docs/c" + std::to_string(i), answers[i]);
    server.start();
    for (size_t i = 0; i < std::size(answers); ++i) {
        SCOPED_TRACE(answers[i]);
        QueryOutcome o = read("c" + std::to_string(i));
        EXPECT_FALSE(o.snapshot);
        ASSERT_TRUE(o.error);
        EXPECT_EQ(o.error->localizedDescription,
                  "The document database's answer is not a valid document list.");
    }
}

TEST_F(DocumentDatabaseTest, FailuresAreErrors) {
    // The body is a valid list, so the error can come only from the status.
    server.serveJSON("/docs/gone", R"({"documents": []})", 404);
    server.start();
    QueryOutcome missing = read("gone");
    ASSERT_TRUE(missing.error);
    EXPECT_EQ(missing.error->localizedDescription, "The document database answered with status 404.");

    // The wording of a failed connection is left open here; only the presence of an error counts.
    QueryOutcome unreachable = read(
        "http://127.0.0.1:" + std::to_string(testsupport::unusedLocalPort()) + "/docs", "BrandingHomePage");
    EXPECT_TRUE(unreachable.error);

    QueryOutcome unset = read("", "BrandingHomePage");
    ASSERT_TRUE(unset.error);
    EXPECT_EQ(unset.error->localizedDescription, "No document-database address is set.");
}

TEST_F(DocumentDatabaseTest, ACollectionNameCannotChangeTheRequestBeyondItself) {
    std::vector<std::string> targets;
    // The pattern accepts whatever follows /docs/, and the raw target is recorded because the path
    // the server matches on is already decoded.
    server.server().Get(R"(/docs/.*)", [&](const httplib::Request& req, httplib::Response& res) {
        targets.push_back(req.target);
        res.set_content(R"({"documents": []})", "application/json");
    });
    server.start();
    for (std::string name : {"a/b", "x?admin=1", "y#frag", "two words", "caf\xc3\xa9"})
        EXPECT_TRUE(read(name).snapshot) << name;
    // The slash in "a/b" becomes %2F and so stays inside one path segment, and the ? and # cannot
    // start a query or a fragment. The é is two bytes in UTF-8, C3 A9, and each is escaped by
    // itself.
    EXPECT_EQ(targets, (std::vector<std::string>{"/docs/a%2Fb", "/docs/x%3Fadmin%3D1", "/docs/y%23frag",
                                                 "/docs/two%20words", "/docs/caf%C3%A9"}));

    // A slash alone is allowed, as in "a/b" above, but an empty name or a segment of dots is
    // refused.
    for (std::string name : {"", ".", "..", "../secrets", "a/../b"}) {
        QueryOutcome o = read(name);
        ASSERT_TRUE(o.error) << name;
        EXPECT_NE(o.error->localizedDescription.find("is not a valid collection name"), std::string::npos);
    }
    // Five is the number of accepted names, so the refused ones were turned down before anything
    // was sent.
    EXPECT_EQ(server.requestCount(), 5);
}

TEST_F(DocumentDatabaseTest, ABaseAddressWithATrailingSlashIsJoinedCleanly) {
    server.serveJSON("/docs/BrandingHomePage", R"({"documents": []})");
    server.start();
    // Only /docs/BrandingHomePage is served, so a doubled slash in the joined address would miss
    // the route and give no snapshot.
    EXPECT_TRUE(read(server.url("/docs/"), "BrandingHomePage").snapshot);
}
