#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/types/enum.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// The ways of logging in that an edition offers.
enum class SDKLoginType {
  OriginalAccount = 0,
  SDK = 1,
  Google = 2,
  Facebook = 4,
  QQ = 8,
  Wechat = 16,
  AppleID = 32,
  Guest = 32768,
};
ENGINE_ENUM(SDKLoginType, OriginalAccount, SDK, Google, Facebook, QQ, Wechat, AppleID, Guest);
ENGINE_FLAGS(SDKLoginType);

/// The number under which servers and scripts know an edition. 3 to 9 belong to editions that this client cannot be.
enum class SDKID {
  Default = 0,
  GameCenter = 1,
  IOSGuest = 2,
  BirchelAndroid = 11,
  BirchelIOS = 12,
  DornetAndroid = 13,
  DornetIOS = 14,
  CedrinAndroid = 15,
  CedrinIOS = 16,
  AlderonAndroid = 17,
  AlderonIOS = 18,
};

/// What sets one publisher's edition of the game apart. "app.dat" names the edition; see `SDKConfigFactory`.
class SDKConfig {
 public:
  /// Plugin name to the parameter that the plugin is initialised with.
  using PluginTable = std::map<std::string, std::string>;

  virtual ~SDKConfig() = default;

  /// Checks the package and chooses the language. An exception ends start-up.
  virtual void Init() = 0;

  virtual const std::vector<std::string>& GetServerConfigAPIUrls() const = 0;
  virtual const std::string& GetDefaultChannelID() const = 0;
  /// The edition's own language, which need not be the one that the game runs in.
  virtual const std::string& GetLanguage() const = 0;
  virtual bool EnableMultiLanguage() const = 0;
  virtual const std::vector<std::string>& GetAllowedLanguages() const = 0;
  virtual bool UpdateMinimalZip() const = 0;
  virtual const std::string& GetSDKName() const = 0;
  /// With none, the plugins that "app.dat" lists are not looked at; with an empty table, each is an error.
  virtual const std::optional<PluginTable>& GetPlugins() const = 0;
  virtual SDKID GetSDKID() const = 0;
  virtual SDKLoginType GetLoginType() const = 0;
  /// The plugin that answers SDK calls ahead of the host; empty for none.
  virtual const std::string& GetSDKPlugin() const = 0;
};

}  // namespace quillmoor
