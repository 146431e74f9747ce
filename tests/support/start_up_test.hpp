#pragma once

#include <httplib.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "devserver/web_server.hpp"
#include "pack/release.hpp"
#include "support/widget_test.hpp"

namespace quillmoor {

/// The whole game on the packed sample, against the real HTTP server. A test edits `content`, makes a package or the
/// server's release of it, and starts the game. Game time runs fast; the clocks of the time-outs are real.
class StartUpTest : public WithTouches<WorldTest> {
 protected:
  StartUpTest();
  ~StartUpTest() override;

  /// Replaces the scripts of `content` with one that defines `GameManager`, whose hooks log their names, and runs
  /// `body`.
  void SetScript(const std::string& body);
  /// Adds `count` files "android/extra/N" of `size` bytes, which differ for each `seed`.
  void AddFiles(int count, std::size_t size, unsigned seed = 1);

  void Install(int timestamp, PackageSizeMode mode = PackageSizeMode::Full);
  void Publish(int timestamp);
  /// Shows `handler` the requests for paths that end so. If it sets a status, it has answered. An empty one ends that.
  void Intercept(const std::string& ending, httplib::Server::Handler handler);
  /// The files that the server has been asked for since the last call, without their root.
  std::vector<std::string> TakeRequests();

  /// Loads the first scene, or restarts the game.
  void Launch();
  /// Waits until the scripts have started, or start-up halts. Gives "started" or the reason of the halt.
  std::string Outcome();
  std::string Run() { return Launch(), Outcome(); }

  /// An object of the launcher screen, and the text of its label.
  static Ref<SceneObject> LauncherPart(std::string_view path);
  static std::string LauncherText(std::string_view path);

  std::filesystem::path Saved(std::string_view name) const;
  /// The files of `content` that the game would read with other bytes.
  std::vector<std::string> WrongFiles() const;

  pack::FileSet content;
  std::unique_ptr<devserver::WebServer> server;

 private:
  bool OnRequest(const httplib::Request& request, httplib::Response& response);
  void OnHalt(const std::string& why) { halt_ = why; }

  std::mutex mutex_;
  std::map<std::string, httplib::Server::Handler> handlers_;
  std::vector<std::string> requests_;
  std::optional<std::string> halt_;
};

}  // namespace quillmoor
