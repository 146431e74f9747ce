/*
 * Runs HttpClient against a real httplib server in the same process, over loopback. A test usually
 * sends a request and then calls Dispatch repeatedly until its handlers have heard the end. Server
 * handlers run on other threads, so what they share with the tests is atomic: they count arrivals
 * in held and offered bytes in sent, and wait for letGo. The last test goes through UrlLoader
 * instead, driven by Step().
 */
#include "engine/io/http.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/ssl.h>

#include <atomic>
#include <csignal>
#include <thread>

#include "engine/io/url_loader.hpp"
#include "support/world_test.hpp"

namespace engine {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr std::size_t kMiB = 1 << 20;

// The period of 251 does not divide a MiB, so fragments that are swapped or repeated show up: the
// first starts with byte 0, the second with 149, the third with 47.
std::string Pattern(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i % 251);
  return bytes;
}

/// Polls until the condition holds; false after a generous deadline.
bool Await(const auto& condition) {
  // The condition runs on the calling thread, which lets DispatchUntil drive the client from
  // inside it.
  for (const auto deadline = std::chrono::steady_clock::now() + 60s; std::chrono::steady_clock::now() < deadline;) {
    if (condition()) return true;
    std::this_thread::sleep_for(1ms);
  }
  return false;
}

/// Serves on a free loopback port for as long as it lives.
class Listening {
 public:
  explicit Listening(httplib::Server& server) : server_(server) {
    // With the library's default, SO_REUSEPORT, the server of a test that runs beside this one could get the same port.
    server.set_socket_options([](socket_t) {});
    // Binding before the thread starts means that the port is known once the constructor returns.
    port_ = server.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([&server] { server.listen_after_bind(); });
    // A stop() that comes before the server runs can be missed, and the join in the destructor
    // would then hang.
    Await([&] { return server.is_running(); });
  }

  // The join waits for requests still being handled, so a handler that blocks must be released
  // before this runs.
  ~Listening() {
    server_.stop();
    thread_.join();
  }

  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  // Not owned: the server must outlive this object.
  httplib::Server& server_;
  int port_;
  std::thread thread_;
};

/// Everything that was reported about one transfer.
struct Heard {
  // One list for all three handlers, so that their order relative to each other can be checked.
  std::vector<std::string> order;
  std::vector<std::size_t> fragmentSizes;
  std::string streamed;
  std::vector<HttpResult> results;

  // The handlers hold a pointer to this object, which must stay in place until the transfer has
  // completed.
  HttpHandlers Handlers() {
    return {.onResponse = [this](const HttpResponse& head) { order.push_back(std::to_string(head.status)); },
            .onFragment =
                [this](const HttpResponse&, std::string_view bytes) {
                  order.push_back("fragment");
                  fragmentSizes.push_back(bytes.size());
                  streamed += bytes;
                },
            .onComplete =
                [this](const HttpResult& result) {
                  order.push_back("complete");
                  results.push_back(result);
                }};
  }
};

class HttpTest : public WorldTest {
 protected:
  using Request = const httplib::Request&;
  using Response = httplib::Response&;

  HttpTest() {
    // Some tests drop connections while data is being written, and the signal for that would end
    // the whole process.
    std::signal(SIGPIPE, SIG_IGN);
    // An idle connection can occupy a server thread this long, in seconds.
    server.set_keep_alive_timeout(1);
    // The library itself answers range and HEAD requests from this content.
    server.Get("/file", [this](Request, Response response) { response.set_content(file, "application/binary"); });
    // Answers with the target as it came over the wire, before decoding, then the Connection
    // header.
    server.Get("/echo.*", [](Request request, Response response) {
      response.set_content(request.target + '|' + request.get_header_value("Connection"), "text/plain");
    });
    server.Get("/missing", [](Request, Response response) {
      response.status = 404;
      response.set_content("no such file", "text/plain");
    });
    server.Get("/redirect",
               [](Request request, Response response) { response.set_redirect(request.get_param_value("to")); });
    server.Get("/held", [this](Request, Response response) {
      // Counted before the wait, so a test can tell that the request has reached the server and is
      // being held.
      ++held;
      Await([&] { return letGo.load(); });
      response.set_content("late", "text/plain");
    });
    server.Get("/short", [](Request, Response response) {
      // Promises 100 bytes, gives 10 and then fails, which closes the connection early.
      response.set_content_provider(100, "text/plain", [](std::size_t, std::size_t, httplib::DataSink& sink) {
        sink.write("0123456789", 10);
        return false;
      });
    });
    server.Get("/endless", [this](Request, Response response) {
      response.set_chunked_content_provider("text/plain", [this](std::size_t, httplib::DataSink& sink) {
        // Counts what is offered, before the write. When the client stops reading, the write
        // blocks and the count stands still.
        sent += file.size();
        return !letGo && sink.write(file.data(), file.size());
      });
    });
    // Comes last, since the server threads read the routes as soon as they serve.
    listening.emplace(server);
  }

  // Held handlers have to return, and blocked writes to fail, before the destructor of `listening`
  // can join its thread.
  ~HttpTest() override {
    letGo = true;
    client.CloseAllConnections();
    HttpClient::Shared().CloseAllConnections();
  }

  std::string Url(const std::string& path) const { return "http://" + listening->Address() + path; }

  bool DispatchUntil(const auto& condition) {
    return Await([&] {
      client.Dispatch();
      return condition();
    });
  }

  // Also checks that Send itself calls no handler: everything arrives through Dispatch.
  Heard Stream(HttpRequest request) {
    Heard heard;
    client.Send(std::move(request), heard.Handlers());
    EXPECT_TRUE(heard.order.empty()) << "a handler ran inside Send";
    EXPECT_TRUE(DispatchUntil([&] { return !heard.results.empty(); }));
    return heard;
  }

  // With no fragment handler, the body is gathered in the result. If no answer comes before the
  // deadline, value() throws and the test fails.
  HttpResult Fetch(HttpRequest request) {
    std::optional<HttpResult> result;
    client.Send(std::move(request), {.onComplete = [&](const HttpResult& answer) { result = answer; }});
    DispatchUntil([&] { return result.has_value(); });
    return result.value();
  }

  const std::string file = Pattern(2 * kMiB + 100);
  std::atomic<int> held = 0;
  std::atomic<std::size_t> sent = 0;
  std::atomic<bool> letGo = false;
  // Members go in reverse order: the client first, then the listener, and only then the server and
  // the values that its handlers use.
  httplib::Server server;
  std::optional<Listening> listening;
  HttpClient client;
};

TEST_F(HttpTest, StreamsWholeFragmentsAfterTheStatus) {
  const Heard heard = Stream({.url = Url("/file")});
  EXPECT_THAT(heard.order, ElementsAre("200", "fragment", "fragment", "fragment", "complete"));
  // Fragments are filled to a MiB however the network cuts the data; only the last is shorter: 2
  // MiB + 100 gives two full ones and 100 bytes.
  EXPECT_THAT(heard.fragmentSizes, ElementsAre(kMiB, kMiB, 100));
  EXPECT_TRUE(heard.streamed == file);
  EXPECT_EQ(heard.results[0].outcome, HttpOutcome::Finished);
}

TEST_F(HttpTest, AsksForRangesAndHeads) {
  const HttpResult tail = Fetch({.url = Url("/file"), .rangeStart = 2 * kMiB});
  EXPECT_EQ(tail.response->status, 206);
  EXPECT_EQ(tail.response->rangeStart, 2 * kMiB);
  EXPECT_EQ(tail.body, file.substr(2 * kMiB));

  const HttpResult head = Fetch({.url = Url("/file"), .method = HttpMethod::Head});
  // The length comes from the header alone, as no body follows.
  EXPECT_EQ(head.response->contentLength, file.size());
  EXPECT_EQ(head.body, "");
}

TEST_F(HttpTest, AnErrorStatusIsStillAnAnswer) {
  const HttpResult result = Fetch({.url = Url("/missing")});
  EXPECT_EQ(result.outcome, HttpOutcome::Finished);
  EXPECT_EQ(result.response->status, 404);
  EXPECT_EQ(result.response->statusMessage, "Not Found");
  EXPECT_EQ(result.body, "no such file");
}

TEST_F(HttpTest, EscapesWhatARequestLineCannotHold) {
  // The existing %23 is not escaped again, é becomes its two UTF-8 bytes, and the line break is
  // escaped so that it cannot end the request line.
  EXPECT_EQ(Fetch({.url = Url("/echo/a b%23?name=é\r\nX"), .keepAlive = false}).body,
            "/echo/a%20b%23?name=%C3%A9%0D%0AX|close");
}

TEST_F(HttpTest, FollowsRedirectsOnlyOverHttp) {
  // Only the final answer is reported: the status of the redirect never reaches the handlers.
  EXPECT_THAT(Stream({.url = Url("/redirect?to=/missing")}).order, ElementsAre("404", "fragment", "complete"));

  // A redirect to a file, a file itself, text that is no URL, and a port where nothing should
  // listen. Even the redirect, which did get an answer, ends without a response.
  for (const std::string& url : {Url("/redirect?to=file:///etc/passwd"), std::string("file:///etc/passwd"),
                                 std::string("not a url"), std::string("http://127.0.0.1:1/")}) {
    const HttpResult result = Fetch({.url = url});
    EXPECT_EQ(result.outcome, HttpOutcome::Error) << url;
    EXPECT_FALSE(result.response) << url;
    EXPECT_NE(result.error, "") << url;
  }
}

TEST_F(HttpTest, RefusesASelfSignedCertificate) {
  const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
  const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), &X509_free);
  X509_NAME* name = X509_get_subject_name(certificate.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  // Issuer and subject are the same and the key signs itself. The name matches the address and the
  // dates span an hour either way, so neither is a reason to refuse it.
  X509_set_issuer_name(certificate.get(), name);
  X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
  X509_set_pubkey(certificate.get(), key.get());
  X509_sign(certificate.get(), key.get(), EVP_sha256());

  httplib::SSLServer impostor(certificate.get(), key.get());
  const Listening secure(impostor);
  const HttpResult result = Fetch({.url = "https://" + secure.Address() + "/"});
  EXPECT_EQ(result.outcome, HttpOutcome::Error);
  // Shows that verification failed, not merely the connection.
  EXPECT_THAT(result.error, HasSubstr("certificate"));
}

TEST_F(HttpTest, ABodyThatEndsShortIsAnErrorAfterItsBytes) {
  const Heard heard = Stream({.url = Url("/short")});
  EXPECT_EQ(heard.streamed, "0123456789");
  EXPECT_EQ(heard.results[0].outcome, HttpOutcome::Error);
}

TEST_F(HttpTest, GivesUpOnSilentAndEndlessServers) {
  // First the limit on the whole transfer, then the one on silence. The chunked answer of /endless
  // announces no length, so its limit has to work on the bytes received.
  EXPECT_EQ(Fetch({.url = Url("/held"), .timeout = 100ms}).outcome, HttpOutcome::TimedOut);
  EXPECT_EQ(Fetch({.url = Url("/held"), .stallTimeout = 100ms}).outcome, HttpOutcome::TimedOut);
  EXPECT_EQ(Fetch({.url = Url("/endless"), .maxBodySize = kMiB}).error, "The answer is too large");
}

TEST_F(HttpTest, AbortFromAHandlerEndsTheFragmentsAndCompletesOnce) {
  int fragments = 0;
  std::vector<HttpOutcome> outcomes;
  HttpTransferId id{};
  // The handler uses id, which is already assigned by then, because handlers wait for Dispatch.
  id = client.Send({.url = Url("/file")},
                   {.onFragment =
                        [&](const HttpResponse&, std::string_view) {
                          ++fragments;
                          client.Abort(id);
                          client.Abort(id);
                          // Abort does not call the completion handler from within itself.
                          EXPECT_TRUE(outcomes.empty());
                        },
                    .onComplete = [&](const HttpResult& result) { outcomes.push_back(result.outcome); }});
  ASSERT_TRUE(DispatchUntil([&] { return !outcomes.empty(); }));

  // Another whole transfer keeps Dispatch running, so a late fragment or a second completion would
  // be noticed.
  Fetch({.url = Url("/file")});
  EXPECT_EQ(fragments, 1);
  EXPECT_THAT(outcomes, ElementsAre(HttpOutcome::Aborted));
}

TEST_F(HttpTest, RequestsBeyondTheLimitWaitForTheirTurn) {
  client.SetMaxConnectionsPerServer(2);
  std::array<Heard, 3> heard;
  for (Heard& one : heard) client.Send({.url = Url("/held")}, one.Handlers());
  // Nothing is dispatched here: requests go out without it.
  ASSERT_TRUE(Await([&] { return held == 2; }));

  // This one would be answered at once, if it ever got a connection.
  EXPECT_EQ(Fetch({.url = Url("/echo"), .timeout = 300ms}).outcome, HttpOutcome::TimedOut);
  // The third request is still queued, and the time that /echo spent waiting counted against its
  // timeout.
  EXPECT_EQ(held, 2);

  letGo = true;
  EXPECT_TRUE(DispatchUntil([&] {
    return std::ranges::all_of(heard, [](const Heard& one) { return one.streamed == "late" && !one.results.empty(); });
  }));
}

TEST_F(HttpTest, ClosingAllAbortsEverythingAndTheClientGoesOn) {
  Heard heard;
  client.Send({.url = Url("/held")}, heard.Handlers());
  ASSERT_TRUE(Await([&] { return held == 1; }));
  client.CloseAllConnections();

  // Shows that the client still works, and its dispatching also delivers the completion of the
  // aborted transfer.
  EXPECT_EQ(Fetch({.url = Url("/echo")}).outcome, HttpOutcome::Finished);
  ASSERT_EQ(heard.results.size(), 1u);
  EXPECT_EQ(heard.results[0].outcome, HttpOutcome::Aborted);
}

TEST_F(HttpTest, ReceivesWithoutFramesButNotWithoutBound) {
  std::size_t received = 0;
  client.Send({.url = Url("/endless")},
              {.onFragment = [&](auto&, std::string_view bytes) { received += bytes.size(); }});
  // No Dispatch runs meanwhile, so these bytes pile up between server and handler.
  ASSERT_TRUE(Await([&] { return sent >= 32 * kMiB; }));
  std::this_thread::sleep_for(500ms);  // Time in which an unbounded client would swallow far more.

  client.Dispatch();
  EXPECT_LE(received, 40 * kMiB);  // The backlog, and what one round of reading adds to it.
  // More than the backlog could hold, so reading must have resumed once Dispatch drained it.
  EXPECT_TRUE(DispatchUntil([&] { return received > 48 * kMiB; }));
}

TEST_F(HttpTest, PerformsOnTheCallingThreadUntilStopped) {
  Heard heard;
  EXPECT_EQ(HttpClient::Perform({.url = Url("/file")}, heard.Handlers()).outcome, HttpOutcome::Finished);
  EXPECT_TRUE(heard.streamed == file);

  HttpResult result;
  {
    // Leaving the scope requests the stop and joins the thread, so the result is read only after
    // it has been written.
    const std::jthread thread([&](std::stop_token stop) { result = HttpClient::Perform({Url("/held")}, {}, stop); });
    ASSERT_TRUE(Await([&] { return held == 1; }));
  }
  EXPECT_EQ(result.outcome, HttpOutcome::Aborted);
}

TEST_F(HttpTest, TheUrlLoaderFetchesThroughTheFrameLoop) {
  UrlLoader found(Url("/file"));
  UrlLoader missing(Url("/missing"));
  // The loader is destroyed while its request may be under way, and the frames below must run on
  // regardless.
  UrlLoader{Url("/held")};  // Abandoned at once.
  ASSERT_TRUE(Await([&] {
    Step();
    return found.IsDone() && missing.IsDone();
  }));

  EXPECT_TRUE(found.Bytes() == file);
  EXPECT_EQ(found.Error(), "");
  // Unlike HttpResult, the loader withholds the body of an error status and reports the status as
  // its error.
  EXPECT_EQ(missing.Bytes(), "");
  EXPECT_EQ(missing.Error(), "HTTP 404 Not Found");
}

}  // namespace
}  // namespace engine
