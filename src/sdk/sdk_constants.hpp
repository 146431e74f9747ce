/*
 * Names and numbers that the game and the platform SDK exchange in answers, shared by the C++ code
 * and, through the bindings, the scripts.
 */
#pragma once

#include <string_view>

namespace quillmoor {

/// The vocabulary of answers from the platform SDK: {"code": status, "callbackType": name, "data": anything}.
struct SDKConstants {
  static constexpr std::string_view CALLBACKTYPE_LOG = "log";
  static constexpr std::string_view CALLBACKTYPE_CRASHLOG = "crashLog";
  // Init and Uninit double as function names for CallSDK, whose answer comes back under the same
  // name.
  static constexpr std::string_view CALLBACKTYPE_Init = "init";
  static constexpr std::string_view CALLBACKTYPE_Login = "login";
  static constexpr std::string_view CALLBACKTYPE_Logout = "logout";
  static constexpr std::string_view CALLBACKTYPE_Exit = "exit";
  // The text, not the constant's name, is what OnGameEnd sends.
  static constexpr std::string_view CALLBACKTYPE_Uninit = "uinit";

  static constexpr std::string_view CALLBACKDATA_TYPE = "callbackType";
  static constexpr std::string_view CALLBACKDATA_CODE = "code";
  static constexpr std::string_view CALLBACKDATA_DATA = "data";

  // An answer without a code is read as 0, thus as a success.
  static constexpr int STATUSCODE_SUCCESS = 0;
  static constexpr int STATUSCODE_FAILED = -1;
  static constexpr int STATUSCODE_CANCEL = 1;
  // SDKManager answers {"code":2} itself when there is no host to call.
  static constexpr int STATUSCODE_NOT_HANDLED = 2;
  static constexpr int STATUSCODE_ERROR = 4;
};

}  // namespace quillmoor
