#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "sdk/services/service_slot.hpp"

namespace quillmoor {

/// The SDK of the players' community site: its home, article posting, a floating widget and its own login.
class CommunitySDK : public ServiceSlot<CommunitySDK> {
 public:
  struct Client {
    std::string id;
    std::string secret;
  };

  struct WidgetSettings {
    bool staysWhenUnloaded = false;
    bool startsOnLeft = true;
    int startHeightPercent = 0;
    bool screenshot = false;
    bool videoRecording = false;
  };

  virtual ~CommunitySDK() = default;

  virtual void Initialize(std::int64_t communityId, const Client& client) = 0;
  virtual void ConfigureWidget(const WidgetSettings& settings) = 0;
  /// Called when the player presses the widget's screenshot button.
  virtual void SetScreenshotHandler(std::function<void()> handler) = 0;

  virtual void OpenHome() = 0;
  virtual void OpenArticlePost() = 0;
  virtual void OpenArticlePostWithImage(const std::string& imagePath) = 0;
  virtual void StartWidget() = 0;
  virtual void StopWidget() = 0;
  virtual void SyncGameUserId(const std::string& gameUserId) = 0;
  virtual void StartRecord() = 0;
  virtual void StopRecord() = 0;

  virtual void InitializeLogin(const Client& client) = 0;
  virtual void Login(std::function<void(bool success)> done) = 0;
  virtual void Logout() = 0;
  virtual bool IsLoggedIn() = 0;
  virtual void RequestProfile(std::function<void(const std::string& json)> done) = 0;
};

}  // namespace quillmoor
