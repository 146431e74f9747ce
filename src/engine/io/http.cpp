/*
 * Runs HTTP transfers in two ways: Send hands them to a worker, whose reports wait until Dispatch
 * passes them to the handlers, while Perform drives one transfer in a loop on the calling thread.
 * For each sent transfer a receiver is kept under its id until the result arrives or it is
 * aborted. Aborted receivers move to a list of their own, which the next Dispatch serves first.
 */
#include "engine/io/http.hpp"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/contain.hpp"
#include "engine/io/private/http_transfer.hpp"
#include "engine/io/private/http_worker.hpp"
#include "engine/scene/world.hpp"

namespace engine {
namespace {

/// The receiving end of one transfer.
struct Receiver {
  HttpHandlers handlers;
  HttpResponse response{};

  void Hear(const HttpReport& report) {
    if (const auto* head = std::get_if<HttpResponse>(&report)) {
      // Kept because every later fragment is handed over together with the head.
      response = *head;
      if (handlers.onResponse) handlers.onResponse(response);
    } else if (const auto* fragment = std::get_if<HttpFragment>(&report)) {
      // Needs no check: transfers are only streamed when onFragment is set, and only streamed ones
      // report fragments.
      handlers.onFragment(response, *fragment);
    } else if (handlers.onComplete) {
      handlers.onComplete(std::get<HttpResult>(report));
    }
  }
};

// Ahead of the loaders, which then see this frame's completions.
const FrameStep dispatchTransfers(FramePhase::Loading, [] { HttpClient::Shared().Dispatch(); }, -1);

}  // namespace

struct HttpClient::State {
  int maxPerServer = 4;
  std::uint64_t lastId = 0;

  // Shared, because a handler may abort the very transfer that it is hearing of.
  std::map<HttpTransferId, std::shared_ptr<Receiver>> receivers;
  std::vector<std::shared_ptr<Receiver>> aborted;

  std::unique_ptr<HttpWorker> worker;  ///< Started by the first request.
};

HttpClient::HttpClient() : state_(std::make_unique<State>()) {}

HttpClient::~HttpClient() = default;

HttpClient& HttpClient::Shared() {
  // The client itself stays usable for static destructors; only its thread has to end before the libraries do.
  static auto& client = *new HttpClient();
  [[maybe_unused]] static const int stopsAtExit = std::atexit([] { client.CloseAllConnections(); });
  return client;
}

HttpTransferId HttpClient::Send(HttpRequest request, HttpHandlers handlers) {
  if (!state_->worker) state_->worker = std::make_unique<HttpWorker>(state_->maxPerServer);

  // Counting starts at 1, as 0 is the value-initialised id that names no transfer.
  const HttpTransferId id{++state_->lastId};
  // onFragment has to be looked at before the handlers are moved away below. The receiver may be
  // registered after the transfer is added, since reports are only taken out in Dispatch.
  state_->worker->Add(id, std::make_unique<HttpTransfer>(std::move(request), handlers.onFragment != nullptr));
  state_->receivers.emplace(id, std::make_shared<Receiver>(std::move(handlers)));
  return id;
}

void HttpClient::Abort(HttpTransferId transfer) {
  auto entry = state_->receivers.extract(transfer);
  // Unknown and completed transfers end here. Past this point a worker exists, because
  // CloseAllConnections drops the receivers and the worker together.
  if (!entry) return;
  state_->aborted.push_back(std::move(entry.mapped()));
  state_->worker->Drop(transfer);
}

void HttpClient::CloseAllConnections() {
  for (auto& [id, receiver] : std::exchange(state_->receivers, {})) state_->aborted.push_back(std::move(receiver));
  state_->worker.reset();
}

void HttpClient::SetMaxConnectionsPerServer(int limit) {
  // Remembered for a worker that is started later. A limit of 0 or less becomes 1.
  state_->maxPerServer = std::max(limit, 1);
  if (state_->worker) state_->worker->SetMaxPerServer(state_->maxPerServer);
}

void HttpClient::Dispatch() {
  // The list is taken out first, so a handler that aborts another transfer adds to a fresh list,
  // heard at the next Dispatch.
  for (const auto& receiver : std::exchange(state_->aborted, {})) {
    Contain([&] { receiver->Hear(HttpTransfer::AbortedResult()); });
  }

  // Only what has arrived by now, or a fast download would keep the frame from ever ending.
  std::size_t remaining = state_->worker ? state_->worker->WaitingDeliveries() : 0;
  // The worker is checked in each round, because a handler may have called CloseAllConnections.
  for (; remaining > 0 && state_->worker; --remaining) {
    const auto delivery = state_->worker->TakeDelivery();
    if (!delivery) return;
    const auto found = state_->receivers.find(delivery->id);
    // Reports that were still queued when their transfer was aborted have no receiver any more.
    if (found == state_->receivers.end()) continue;

    const std::shared_ptr<Receiver> receiver = found->second;
    // Erased before the handler runs, so that an Abort from within onComplete finds nothing and
    // cannot cause a second completion.
    if (std::holds_alternative<HttpResult>(delivery->report)) state_->receivers.erase(found);
    Contain([&] { receiver->Hear(delivery->report); });
  }
}

HttpResult HttpClient::Perform(const HttpRequest& request, const HttpHandlers& handlers, std::stop_token stop) {
  // Declared before the transfer, and so destroyed after it: the transfer's destructor may still
  // have to leave this set.
  HttpConnections connections;
  HttpTransfer transfer(request, handlers.onFragment != nullptr);
  Receiver receiver{handlers};

  transfer.Start(connections);
  while (true) {
    connections.Advance();
    transfer.CheckTimeouts();
    // Replaces the pending reports by an aborted result, which ends the loop below. A transfer
    // that is already done keeps its own result.
    if (stop.stop_requested()) transfer.Abort();

    for (HttpReport& report : transfer.TakeReports()) {
      receiver.Hear(report);
      if (auto* result = std::get_if<HttpResult>(&report)) return std::move(*result);
      // Time spent in the handler must not count as silence of the server.
      transfer.Touch();
    }
    connections.Wait();
  }
}

}  // namespace engine
