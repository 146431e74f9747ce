/*
 * Runs a request and push protocol over a socket.io connection. Outgoing messages are encoded as
 * text and emitted; incoming ones are parsed, split if they come as an array, and passed to the
 * event manager, as responses if they have an id and as pushes otherwise. The socket's events
 * arrive through Update. The disconnected flag, once set, is never cleared, so a new connection
 * needs a new client.
 */
#include "net/text/wire_client.hpp"

#include "engine/core/json.hpp"
#include "engine/core/time.hpp"
#include "net/text/protocol.hpp"

namespace quillmoor::wire::text {

// The socket is built from the member url_, not the moved-from parameter, so url_ must stay
// declared before socket_.
WireClient::WireClient(std::string url, Delegate<void()> connected)
    : url_(std::move(url)), connentedCB_(std::move(connected)), socket_(checkUrl(url_)) {
  socket_.On("open", std::bind_front(&WireClient::OnOpen, this));
  socket_.On("error", std::bind_front(&WireClient::OnError, this));
  socket_.On("close", std::bind_front(&WireClient::OnClose, this));
  socket_.On("message", std::bind_front(&WireClient::OnMessage, this));
}

std::string WireClient::checkUrl(std::string_view url) {
  const bool hasHeader = url.find(URL_HEADER) != std::string_view::npos;
  return Format("{0}{1}/socket.io/?EIO=4&transport=websocket", hasHeader ? "" : URL_HEADER, url);
}

// The stamp is set on the caller's own object, so one that is sent again keeps its first
// timestamp.
JsonObjectPtr WireClient::filter(JsonObjectPtr msg) {
  if (!msg) msg = NewJsonObject();
  if (msg->Contains("timestamp")) {
    Log::Info("msg has timestamp property   {0}", Value(msg));
  } else {
    msg->Set("timestamp", Time::UtcMilliseconds());
  }
  return msg;
}

void WireClient::request(std::string_view route, const JsonObjectPtr& msg, Callback action) {
  if (disconnected_) return;
  const JsonObjectPtr body = filter(msg);
  // Counting up before use makes the first id 1, as 0 marks a notification. An empty action is not
  // registered, but the request is still sent.
  eventManager_.AddCallBack(++reqId_, std::move(action));
  sendMessage(reqId_, route, body);
  Log::Info("----- request route:{0},reqId:{1}", route, reqId_);
}

void WireClient::sendMessage(int id, std::string_view route, const JsonObjectPtr& msg) {
  std::string text;
  try {
    text = Protocol::encode(id, route, msg);
  } catch (const std::exception& error) {
    Log::Info("Error in protocol.encode:{0}", error);
  }
  socket_.Emit(text);
}

void WireClient::On(std::string_view eventName, uint32_t callbackID, Callback action) {
  if (!disconnected_) eventManager_.AddOnEvent(eventName, callbackID, std::move(action));
}

void WireClient::RemoveOn(std::string_view eventName, uint32_t callbackID) {
  eventManager_.RemoveOnEvent(eventName, callbackID);
}

void WireClient::disconnect() {
  // The flag is set before closing, so that events or calls during the close already find the
  // client disconnected.
  if (std::exchange(disconnected_, true)) return;
  socket_.Close();
  eventManager_.Dispose();
}

void WireClient::OnOpen(const SocketIoEvent& event) {
  Log::Info("[SocketIO] Open received: {0} {1}url:{2}", event.name, event.data, url_);
  // Emptying the member first means the callback runs at most once, however often the socket
  // opens.
  const Delegate<void()> connected = std::exchange(connentedCB_, {});
  if (connected && !disconnected_) connected();
}

void WireClient::OnMessage(const SocketIoEvent& event) {
  if (disconnected_) return;
  Log::Info("[SocketIO] message received: {0} {1}url:{2}", event.name, event.data, url_);

  // Text that does not parse is passed on as it is, to be refused like any other bad message.
  const Value parsed = TryParseJson(event.data).value_or(event.data);
  if (event.data.starts_with(ARRAY_FLAG) && parsed.IsArray()) {
    // If a callback disconnects, the messages left in the array find no receivers.
    for (const Value& message : parsed.As<const JsonArray&>()) ProcessMessage(message);
  } else {
    ProcessMessage(parsed);
  }
}

// Errors are caught for each message, those thrown by callbacks included, so one bad element does
// not cost the rest of its array.
void WireClient::ProcessMessage(const Value& message) {
  try {
    // An element of an array is a message's text, which may in turn be a JSON text value that holds the message.
    const JsonObjectPtr msg = ObjectOrItsText(message.IsText() ? ParseJson(message.ToString()) : message);
    if (msg->Contains("id")) {
      eventManager_.InvokeCallBack(*msg);
    } else {
      eventManager_.InvokeOnEvent(*msg);
    }
  } catch (const std::exception& error) {
    Log::Error("[SocketIO] dropped a message: {0}, {1}", error, message);
  }
}

void WireClient::OnError(const SocketIoEvent& event) {
  Log::Info("[SocketIO] Error received: {0} {1}", event.name, event.data);
}

void WireClient::OnClose(const SocketIoEvent& event) {
  Log::Info("[SocketIO] Close received: {0} {1}url:{2}", event.name, event.data, url_);
}

}  // namespace quillmoor::wire::text
