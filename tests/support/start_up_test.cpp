/*
 * Runs the game's whole start-up against a local web server. The content map is the source of both
 * sides: Install writes it as the installed package and Publish as the server's release, so a test
 * changes the map and then calls the one that should see it. Launch starts the game, and Outcome
 * waits for it to start or halt. The server's requests are noted and can be intercepted on the
 * way, under a mutex shared with the test.
 */
#include "support/start_up_test.hpp"

#include <csignal>
#include <random>

#include "app/game_manager.hpp"
#include "engine/assets/scene_loader.hpp"
#include "engine/host/folders.hpp"
#include "engine/host/settings.hpp"
#include "engine/io/file.hpp"
#include "engine/widgets/text/label.hpp"
#include "framework/application_helper.hpp"
#include "pack/game_bundles.hpp"
#include "support/source_folder.hpp"
#include "update/ui_launcher.hpp"

namespace quillmoor {

StartUpTest::StartUpTest() : content(pack::ReadFolder(BuildFolder() / "sample")) {
  // Writing to a socket that the other end has closed would otherwise end the whole process.
  std::signal(SIGPIPE, SIG_IGN);
  Time::FreezeClocks(false);
  Const::LogType = LogLevel::Log;
  ApplicationHelper::startUpHalted += {this, &StartUpTest::OnHalt};

  server = std::make_unique<devserver::WebServer>(folder / "server", std::bind_front(&StartUpTest::OnRequest, this));
  Settings::Load(BuildFolder() / "sample" / Settings::kFileName);
  Settings::Set("editions.Dornet.serverConfigUrls", server->ConfigUrl());
  Settings::Apply();

  // The script has to be in the content before Install and Publish copy it. Both get timestamp
  // 100, so the package and the server begin with the same release.
  SetScript("");
  Install(100);
  Publish(100);
}

StartUpTest::~StartUpTest() {
  ApplicationHelper::startUpHalted -= {this, &StartUpTest::OnHalt};
  // Its requests call back into this object, so it goes before the members that OnRequest uses.
  server.reset();
}

void StartUpTest::SetScript(const std::string& body) {
  // Each hook logs its name, and Outcome waits for the line of OnInitOK. The body comes after the
  // hooks and can replace them.
  const std::string script = R"(
    GameManager = {}
    for _, hook in ipairs({"OnInitOK", "OnApplicationQuit", "OnDestroy"}) do
      GameManager[hook] = function() Log.Warning("GameManager." .. hook) end
    end
  )" + body;
  const BundleFile bundle = pack::MakeScriptPackage({{"gameMain.lua", script}}, "lua64");
  content["android/" + bundle.name] = bundle.Encode();
}

void StartUpTest::AddFiles(int count, std::size_t size, unsigned seed) {
  // The same seed gives the same bytes again; another seed changes the files under the same names.
  std::minstd_rand random(seed);
  for (int i = 0; i < count; ++i) {
    std::string& bytes = content[Format("android/extra/{0}", i)];
    bytes.resize(size);
    for (char& byte : bytes) byte = static_cast<char>(random() >> 8);
  }
}

void StartUpTest::Install(int timestamp, PackageSizeMode mode) {
  pack::FileSet package = content;
  pack::DescribeContent(package, timestamp, mode);
  if (mode == PackageSizeMode::Minimal) package = pack::MakeMinimalPackage(package, timestamp);
  // Files of an earlier install would otherwise stay beside the new ones.
  std::filesystem::remove_all(Folders::Package());
  pack::WriteFolder(package, Folders::Package());
}

void StartUpTest::Publish(int timestamp) {
  pack::FileSet release = content;
  pack::DescribeContent(release, timestamp);
  pack::AddArchive(release);
  pack::WriteFolder(release, folder / "server");
}

void StartUpTest::Intercept(const std::string& ending, httplib::Server::Handler handler) {
  const std::lock_guard lock(mutex_);
  handlers_[ending] = std::move(handler);
}

bool StartUpTest::OnRequest(const httplib::Request& request, httplib::Response& response) {
  constexpr std::string_view kRoot = "/en-US/AssetBundles/";
  httplib::Server::Handler handler;
  {
    const std::lock_guard lock(mutex_);
    if (request.path.starts_with(kRoot)) {
      // Noted without the root, and with the range if there is one: "android/a bytes=100-" asks
      // for the rest of a file.
      requests_.push_back(request.path.substr(kRoot.size()));
      if (request.has_header("Range")) requests_.back() += " " + request.get_header_value("Range");
    }
    for (const auto& [ending, candidate] : handlers_) {
      // An empty handler switches its ending off. When several endings fit, the last in the map's
      // order wins.
      if (candidate && request.path.ends_with(ending)) handler = candidate;
    }
  }
  // Called on a copy and outside the lock, so a handler may itself use Intercept or TakeRequests
  // without a deadlock.
  if (handler) handler(request, response);
  // A handler that only looks at the request leaves the answer to the server.
  return response.status != -1;
}

std::vector<std::string> StartUpTest::TakeRequests() {
  const std::lock_guard lock(mutex_);
  return std::exchange(requests_, {});
}

void StartUpTest::Launch() {
  if (GameManager::Instance) {
    GameManager::Instance->Restart();
  } else {
    SceneLoader::Load(SceneLoader::FirstSceneName());
  }
}

std::string StartUpTest::Outcome() {
  // Take removes the line it finds, and the exchange below empties halt_, so a second launch is
  // judged afresh.
  if (!WaitUntil([&] { return halt_ || log.Take("GameManager.OnInitOK") > 0; }, 120.0)) return "hung";
  Step(2);
  return std::exchange(halt_, std::nullopt).value_or("started");
}

Ref<SceneObject> StartUpTest::LauncherPart(std::string_view path) {
  return SceneObject::GetComponentInScenes<UILauncher>()->GetTransform().Find(path)->GetObject();
}

std::string StartUpTest::LauncherText(std::string_view path) {
  return LauncherPart(path)->GetComponent<Label>()->GetText();
}

std::filesystem::path StartUpTest::Saved(std::string_view name) const {
  return std::filesystem::path(Folders::Writable()) / name;
}

std::vector<std::string> StartUpTest::WrongFiles() const {
  std::vector<std::string> wrong;
  for (const auto& [name, bytes] : content) {
    // A saved file hides the packaged one of the same name, so it is the one compared.
    const std::filesystem::path path = exists(Saved(name)) ? Saved(name) : folder / "package" / name;
    if (name.starts_with("android/") && TryReadFile(path) != bytes) wrong.push_back(name);
  }
  return wrong;
}

}  // namespace quillmoor
