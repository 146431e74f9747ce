#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/phone_host.hpp"
#include "engine/host/platform.hpp"
#include "sdk/sdk_manager.hpp"
#include "support/world_test.hpp"

namespace quillmoor {

/// Writes down each call as "function(argument,argument)" and answers as the test tells it to.
class ScriptedHost : public PhoneHost {
 public:
  using Arguments = std::vector<std::string>;

  std::string CallStatic(std::string_view className, std::string_view function, const Arguments& arguments) override {
    lastClass = className;
    std::string call = std::string(function) + '(';
    for (const std::string& argument : arguments) call += (&argument == &arguments.front() ? "" : ",") + argument;
    calls.push_back(call + ')');
    return answer ? answer(function, arguments) : std::string();
  }

  std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }

  std::function<std::string(std::string_view function, const Arguments& arguments)> answer;
  std::vector<std::string> calls;
  std::string lastClass;
};

class SDKTest : public WorldTest {
 protected:
  // No phone host, as a new process has none, whatever an earlier test in this one installed.
  SDKTest() { PhoneHost::Install(nullptr); }

  ScriptedHost& BecomeAndroid() {
    const auto host = std::make_shared<ScriptedHost>();
    Platform::SetKind(PlatformKind::Android);
    PhoneHost::Install(host);
    return *host;
  }

  /// Sends an answer the way the host does, and lets it arrive.
  void HostAnswers(std::string json) {
    PhoneHost::Deliver("SDKMessageReceiver", "OnGameSdkCallback", std::move(json));
    Step();
  }

  /// A callback that appends to `answers`.
  SDKManager::AnswerCallback Keep() {
    return [this](const std::string& text) { answers.push_back(text); };
  }
  std::vector<std::string> TakeAnswers() { return std::exchange(answers, {}); }

  /// Each result goes to `initResults` as "True:channel", "True:none" or "False:none".
  void InitSDK() {
    SDKManager::Init([this](bool success, const std::optional<std::string>& channelId) {
      initResults.push_back(Format("{0}:{1}", success, channelId.value_or("none")));
    });
  }

  std::vector<std::string> answers;
  std::vector<std::string> initResults;
};

}  // namespace quillmoor
