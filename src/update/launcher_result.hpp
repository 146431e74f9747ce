#pragma once

#include <optional>
#include <string>

#include "engine/core/types/enum.hpp"
#include "engine/scene/task.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// Why the update sequence ended before its last step was through.
struct LauncherResult {
  enum class Code {
    OK,  ///< There was nothing to do.
    UnknownError,
    InitResError,
    ValidationFailed,
    UrlError,
    Timeout,
    MainVersionOutdated,
    DownloadingFailed,
    UnzipAssetsFailed,
    UnzipAssetsStorageLack,
    HttpRequestFailed,
    MessageError,
    NeedForceUpdate,
  };

  Code code = Code::OK;
  std::string msg = {};
};
ENGINE_ENUM(LauncherResult::Code, OK, UnknownError, InitResError, ValidationFailed, UrlError, Timeout,
            MainVersionOutdated, DownloadingFailed, UnzipAssetsFailed, UnzipAssetsStorageLack, HttpRequestFailed,
            MessageError, NeedForceUpdate)

/// A step of the update sequence. With no result the sequence goes on; a result ends it.
using UpdateStep = Task<std::optional<LauncherResult>>;

}  // namespace quillmoor
