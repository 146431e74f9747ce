/*
 * Publishes the AppConst values and the Util helpers to Lua as two script tables. Many entries
 * bind a C++ function directly; lambdas stand in where arguments need adapting or a value is
 * computed on reading. Names bound twice are overloads, told apart by their arguments. Scripts use
 * the quoted strings, so renaming one breaks them even though the C++ still builds.
 */
#include "engine/assets/bundle.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math/random.hpp"
#include "engine/core/time.hpp"
#include "engine/host/device.hpp"
#include "engine/host/platform.hpp"
#include "engine/io/file.hpp"
#include "engine/io/md5.hpp"
#include "engine/scene/transform.hpp"
#include "engine/script/binding.hpp"
#include "framework/app_const.hpp"
#include "framework/util.hpp"

namespace quillmoor {

SCRIPT_TABLE(AppConst) {
  // UserId is bound by address, so scripts read the current value, the same one that GetKey puts
  // into preference names.
  type.Constant("AppName", AppConst::AppName)
      .Constant("AppPrefix", AppConst::AppPrefix)
      .Constant("LuaTempDir", AppConst::LuaTempDir)
      .Constant("AssetDir", AppConst::AssetDir)
      .Constant("ExtName", AppConst::ExtName)
      .Constant("WebUrl", AppConst::WebUrl)
      .Property("FrameworkRoot", &AppConst::FrameworkRoot)
      .Field("UserId", &AppConst::UserId)
      .Field("SocketPort", &AppConst::SocketPort)
      .Field("SocketAddress", &AppConst::SocketAddress);
}

SCRIPT_TABLE(Util) {
  type.Function("CallMethod", [](std::string_view module, std::string_view func, ScriptRest args) {
    // The trailing arguments are script values already, so they skip the ToScript step of the
    // CallMethod template.
    return Util::CallMethodWithList(module, func, args);
  });

  // Random picks its int or float form from the arguments. HashToMD5Hex and md5 are the same
  // function and hash what they are given, while md5file takes a path.
  type.Function("Int", [](const Value& value) { return value.ToInt(); })
      .Function("Long", [](const Value& value) { return value.ToInt64(); })
      .Function("Float", &Util::Float)
      .Function("Random", Overload<int, int>(&Random::Range))
      .Function("Random", Overload<float, float>(&Random::Range))
      .Function("GetTime", &Time::UtcMilliseconds)
      .Function("Uid", &Util::Uid)
      .Function("Encode", &Util::Encode)
      .Function("Decode", &Util::Decode)
      .Function("IsNumeric", &Util::IsNumeric)
      .Function("IsNumber", &Util::IsNumber)
      .Function("HashToMD5Hex", &Md5::Of)
      .Function("md5", &Md5::Of)
      .Function("md5file", &Util::md5file);

  // Child and Peer accept a transform or a scene object; the object forms pass on its transform.
  // The isLogin group compares names at each read, so the answers follow the active scene.
  type.Function("Child", &Util::Child)
      .Function("Child",
                [](SceneObject& parent, std::string_view path) { return Util::Child(parent.GetTransform(), path); })
      .Function("Peer", &Util::Peer)
      .Function("Peer",
                [](SceneObject& object, std::string_view path) { return Util::Peer(object.GetTransform(), path); })
      .Function("ClearChild", &Util::ClearChild)
      .Function("AddClick", &Util::AddClick)
      .Function("AddComponent", &Util::AddComponent)
      .Function("LoadAsset", &Util::LoadAsset)
      .Function("LoadPrefab", &Util::LoadPrefab)
      .Function("ClearMemory", &Util::ClearMemory)
      .Property("isLogin", [] { return Util::IsLevel("login"); })
      .Property("isMain", [] { return Util::IsLevel("main"); })
      .Property("isFight", [] { return Util::IsLevel("fight"); });

  // Scripts pass bare keys here. Giving the result of GetKey to GetInt would add the prefix and
  // the user twice.
  type.Function("GetKey", &Util::GetKey)
      .Function("HasKey", &Util::HasKey)
      .Function("GetInt", &Util::GetInt)
      .Function("GetString", &Util::GetString)
      .Function("SetInt", &Util::SetInt)
      .Function("SetString", &Util::SetString)
      .Function("RemoveData", &Util::RemoveData);

  // GetFileText drops a leading byte order mark, which would otherwise become the first characters
  // of the script's string.
  type.Property("DataPath", &Util::DataPath)
      .Function("GetRelativePath", &Util::GetRelativePath)
      .Function("AppContentPath", &Util::AppContentPath)
      .Function("GetFileText",
                [](const std::string& path) { return std::string(WithoutByteOrderMark(ReadFile(path))); });

  type.Function("Log", [](std::string_view text) { Log::Info(text); })
      .Function("LogWarning", [](std::string_view text) { Log::Warning(text); })
      .Function("LogError", [](std::string_view text) { Log::Error(text); });

  // On mobile data NetAvailable is true and IsWifi false, since only LocalAreaNetwork counts as
  // Wi-Fi.
  type.Property("NetAvailable", [] { return Device::Reachability() != NetworkReachability::NotReachable; })
      .Property("IsWifi", [] { return Device::Reachability() == NetworkReachability::LocalAreaNetwork; })
      .Property("isApplePlatform", [] { return Platform::IsIOS() || Platform::IsMacOS(); })
      .Property("isIphonePlayer", &Platform::IsIOS)
      .Property("isAndroid", &Platform::IsAndroid)
      .Function("CheckEnvironment", [] { return true; })
      .Function("Vibrate", [] {});
}

}  // namespace quillmoor
