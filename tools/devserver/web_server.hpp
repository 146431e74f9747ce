#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/value.hpp"
#include "foundation/prelude.hpp"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace quillmoor::devserver {

/// The configuration service and the file server, on one free loopback port. It serves from its construction to its
/// end.
class WebServer {
 public:
  /// Sees each request first, on one of the server's threads, and returns true when it has answered it.
  using Interceptor = std::function<bool(const httplib::Request&, httplib::Response&)>;

  /// Every language gets the files of the packed folder `content`; with none, updating is disabled. Throws IoError.
  explicit WebServer(std::filesystem::path content, Interceptor interceptor = {});
  ~WebServer();

  int Port() const { return port_; }
  std::string Url() const;
  std::string ConfigUrl() const;

  /// Adds a key to the configuration service's answer, or replaces one.
  void SetAnswer(std::string_view key, Value value);

 private:
  class Listener;

  void Route(const httplib::Request& request, httplib::Response& response);
  void ServeFile(const std::string& name, httplib::Response& response) const;

  const std::filesystem::path content_;
  const Interceptor interceptor_;
  std::mutex answerMutex_;
  JsonObjectPtr answer_ = NewJsonObject();
  std::unique_ptr<Listener> listener_;
  int port_ = 0;
  std::thread thread_;
};

}  // namespace quillmoor::devserver
