#include "devserver/web_server.hpp"

#include <httplib.h>

#include <fstream>

#include "engine/core/format.hpp"
#include "engine/core/json.hpp"
#include "engine/io/file.hpp"
#include "update/assets_list.hpp"

namespace quillmoor::devserver {
namespace {

constexpr char kHost[] = "127.0.0.1";
constexpr char kConfigPath[] = "/api/gameChannel/";
constexpr std::string_view kContentFolder = "/AssetBundles/";
constexpr int kNotFound = 404;
constexpr std::size_t kChunkSize = 256 << 10;
/// A connection that is kept alive holds a thread, and a client opens two for each of its processors.
constexpr std::size_t kThreadsPerProcessor = 4;

}  // namespace

class WebServer::Listener : public httplib::Server {
 public:
  /// The library lets only five connections wait, and each one that is turned away tries again a second later.
  void WidenBacklog() { ::listen(svr_sock_, SOMAXCONN); }
};

WebServer::WebServer(std::filesystem::path content, Interceptor interceptor)
    : content_(std::move(content)), interceptor_(std::move(interceptor)), listener_(std::make_unique<Listener>()) {
  listener_->new_task_queue = [] {
    return new httplib::ThreadPool(kThreadsPerProcessor * std::max(2u, std::thread::hardware_concurrency()));
  };
  listener_->set_tcp_nodelay(true).set_keep_alive_timeout(1).set_keep_alive_max_count(1000);
  // Without the library's default, SO_REUSEPORT, two servers can never be given one port.
  listener_->set_socket_options([](socket_t) {});
  listener_->Get(".*", std::bind_front(&WebServer::Route, this));

  port_ = listener_->bind_to_any_port(kHost);
  if (port_ <= 0) throw IoError("cannot listen for HTTP on a loopback port");
  listener_->WidenBacklog();

  SetAnswer("code", 200);
  SetAnswer("enableUpdate", !content_.empty());
  SetAnswer("fileServerUrl", Url());

  thread_ = std::thread([this] { listener_->listen_after_bind(); });
  // A stop that came before this would be lost.
  while (!listener_->is_running()) std::this_thread::yield();
}

WebServer::~WebServer() {
  listener_->stop();
  thread_.join();
}

std::string WebServer::Url() const { return Format("http://{0}:{1}", kHost, port_); }

std::string WebServer::ConfigUrl() const { return Url() + kConfigPath; }

void WebServer::SetAnswer(std::string_view key, Value value) {
  const std::lock_guard lock(answerMutex_);
  answer_->Set(key, std::move(value));
}

void WebServer::Route(const httplib::Request& request, httplib::Response& response) {
  if (interceptor_ && interceptor_(request, response)) return;

  const std::string& path = request.path;
  const std::size_t afterLanguage = std::min(path.find('/', 1), path.size());
  if (path == kConfigPath) {
    const std::lock_guard lock(answerMutex_);
    response.set_content(ToJson(answer_), "application/json");
  } else if (path.substr(afterLanguage).starts_with(kContentFolder)) {
    ServeFile(path.substr(afterLanguage + kContentFolder.size()), response);
  } else {
    response.status = kNotFound;
  }
}

void WebServer::ServeFile(const std::string& name, httplib::Response& response) const {
  std::error_code missing;
  const std::uintmax_t size = std::filesystem::file_size(content_ / name, missing);
  if (content_.empty() || !AssetsList::IsSafeName(name) || missing) {
    response.status = kNotFound;
    return;
  }
  if (size == 0) return;

  // The library asks for the bytes of the requested range.
  const auto file = std::make_shared<std::ifstream>(content_ / name, std::ios::binary);
  const auto provide = [file, chunk = std::string()](std::size_t offset, std::size_t length,
                                                     httplib::DataSink& sink) mutable {
    chunk.resize(std::min(length, kChunkSize));
    file->seekg(static_cast<std::streamoff>(offset));
    return file->read(chunk.data(), std::ssize(chunk)) && sink.write(chunk.data(), chunk.size());
  };
  response.set_content_provider(size, "application/octet-stream", provide);
}

}  // namespace quillmoor::devserver
