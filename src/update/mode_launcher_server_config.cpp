#include "engine/core/json.hpp"
#include "engine/core/log.hpp"
#include "engine/host/application.hpp"
#include "engine/host/platform.hpp"
#include "engine/host/preferences.hpp"
#include "foundation/collections/list_util.hpp"
#include "foundation/flow/coroutines.hpp"
#include "foundation/settings/game_config.hpp"
#include "foundation/util/data_access.hpp"
#include "foundation/util/text_util.hpp"
#include "foundation/util/util_ex.hpp"
#include "sdk/editions/sdk_config.hpp"
#include "sdk/sdk_custom_track_helper.hpp"
#include "update/mode_launcher.hpp"
#include "update/transfer/http_helper.hpp"

namespace quillmoor {
namespace {

using enum LauncherResult::Code;

constexpr int kTimeoutSeconds = 3;
constexpr int kSuccessCode = 200;

std::string EscapeFormValue(std::string_view text) {
  constexpr std::string_view kPlain = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_.";
  std::string escaped;
  for (const char letter : text) {
    if (kPlain.find(letter) != kPlain.npos) {
      escaped += letter;
    } else {
      escaped += letter == ' ' ? "+" : Format("%{0:x2}", static_cast<unsigned char>(letter));
    }
  }
  return escaped;
}

/// The scripts store the server as "id#name#...".
std::string LastServerName() {
  const std::string stored = Preferences::GetString("LastPlayingServer");
  const std::vector<std::string_view> fields = Split(stored, '#');
  return fields.size() > 1 ? std::string(fields[1]) : "";
}

std::vector<std::string> ServiceUrls() {
  std::vector<std::string> urls = GameConfig::sdkCfg->GetServerConfigAPIUrls();
  CommonExtern::Shuffle(urls);
  if (GameConfig::enableInternalGM) urls.insert(urls.begin(), GameConfig::internalGMUrl());
  return urls;
}

}  // namespace

std::string ModeLauncher::MakeQuery() const {
  return Format(
      "?channelID={0}&deviceID={1}&fullVersion={2}&timeStamp={3}&appPlatform={4}&lastServerName={5}&appVersion={6}"
      "&forceUpdate={7}",
      EscapeFormValue(GameConfig::channelID), EscapeFormValue(GameConfig::deviceID()),
      EscapeFormValue(curVersion_->mainVersion), curVersion_->timestamp, Platform::Name(),
      EscapeFormValue(LastServerName()), EscapeFormValue(Application::Version()),
      Preferences::HasKey("forceUpdate") ? "true" : "false");
}

UpdateStep ModeLauncher::RequestServerConfig() {
  const std::string query = MakeQuery();
  LauncherResult result{UnknownError};
  for (const std::string& url : ServiceUrls()) {
    const CbEnumerator<LauncherResult> answer;
    GetConfigFromServer(UtilEx::CombineUrl(url, query), answer.cb());
    co_await answer;
    result = answer.result();
    if (result.code == OK) co_return std::nullopt;
  }
  co_return result;
}

void ModeLauncher::GetConfigFromServer(const std::string& url, Delegate<void(LauncherResult)> callback) {
  const auto answered = [this, callback](std::optional<std::string> error, std::optional<std::string> text) {
    callback(ReadServerAnswer(error.value_or(""), text.value_or("")));
  };
  HttpHelper::RequestWWW(url, kTimeoutSeconds, Guarded(this, answered));
}

LauncherResult ModeLauncher::ReadServerAnswer(const std::string& error, const std::string& text) {
  if (text.empty()) return {HttpRequestFailed, error};
  try {
    const Value answer = ParseJson(text);
    if (!answer.IsObject()) throw JsonError("The answer is not a JSON object");
    if (CommonExtern::GetInt(*answer.AsObject(), "code") != kSuccessCode) {
      Log::Error("error:{0}", text);
      return {MessageError, CommonExtern::GetString(*answer.AsObject(), "msg")};
    }
    ProcessServerConfig(answer.AsObject());
    return {OK};
  } catch (const std::exception& failure) {
    Log::Error("HTTP Got text is: {0}", text);
    Log::Exception(failure);
    return {MessageError, "ParseServerInfoFailed"};
  }
}

void ModeLauncher::ProcessServerConfig(const JsonObjectPtr& config) {
  Const::serverConfig = config;
  serverEnableUpdating_ = config->Contains("enableUpdate") && config->Get("enableUpdate").ToBool();
  needForceUpdating_ = config->Contains("forceUpdate") && config->Get("forceUpdate").ToBool();

  const Value& fileServerUrl = config->Get("fileServerUrl");
  if (!fileServerUrl.IsText()) throw JsonError("The answer has no fileServerUrl");
  assetsRoot_ = fileServerUrl.ToString();
  while (assetsRoot_.ends_with('/')) assetsRoot_.pop_back();

  try {
    if (const Value* need = config->Find("needConfirmDownload")) needConfirmDownload_ = need->ToBool();
    if (const Value* size = config->Find("confirmDownloadSize")) NEED_CONFIRM_DOWNLOAD_SIZE = size->ToInt64();
  } catch (const std::exception&) {
    Log::Error("Parse confirmDownload && confirmDownloadSize Failed.");
  }
}

UpdateStep ModeLauncher::CheckNeedForceUpdate() {
  if (!needForceUpdating_) co_return std::nullopt;
  Log::Info("checked current need force update!!!");
  co_return LauncherResult{NeedForceUpdate, "Need Force Update"};
}

UpdateStep ModeLauncher::CheckEnableUpdate() {
  if (serverEnableUpdating_) co_return std::nullopt;

  using Tracking = SDKCustomTrackHelper;
  Tracking::Track(Tracking::Action::UPDATE_ASSETS_RESULT, Tracking::ActionResult::PASS);
  const LauncherResult disabled{OK, "Assets updating disabled by config"};
  Log::Info(disabled.msg);
  co_return disabled;
}

}  // namespace quillmoor
