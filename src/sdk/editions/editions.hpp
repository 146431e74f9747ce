#pragma once

#include "sdk/editions/default_sdk.hpp"

namespace quillmoor {

/// In Korean. The only edition with an SDK plugin.
class AlderonSDK : public DefaultSDK {
 public:
  AlderonSDK();
};

/// In simplified Chinese.
class BirchelSDK : public DefaultSDK {
 public:
  BirchelSDK();
};

/// In traditional Chinese, on the default edition's servers.
class CedrinSDK : public DefaultSDK {
 public:
  CedrinSDK();
};

/// In all of the game's languages.
class DornetSDK : public DefaultSDK {
 public:
  DornetSDK();
};

}  // namespace quillmoor
