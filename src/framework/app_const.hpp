#pragma once

#include <string>

#include "engine/host/folders.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// The framework's constants. Apart from the names and `UserId`, only scripts read them.
struct AppConst {
  static constexpr char AppName[] = "vyr";
  static constexpr char AppPrefix[] = "vyr_";
  static constexpr char LuaTempDir[] = "Lua/";
  static constexpr char AssetDir[] = "package";
  static constexpr char ExtName[] = ".assetbundle";
  static constexpr char WebUrl[] = "http://localhost:6688/";

  static std::string FrameworkRoot() { return Folders::Application() + "/" + AppName; }

  static inline std::string UserId;  ///< Set by the scripts; part of every preference key of `Util`.
  static inline int SocketPort = 0;
  static inline std::string SocketAddress;
};

}  // namespace quillmoor
