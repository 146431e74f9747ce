/*
 * Fetches a URL's bytes for callers that poll. The scheme selects a registered starter, which
 * creates the transfer; without one the URL is taken as a local file and read in a single step at
 * the first poll. `IsDone` and `Wait` both go through `Poll`, which stores the result and drops
 * the transfer.
 */
#include "engine/io/url_loader.hpp"

#include <algorithm>
#include <map>
#include <thread>

#include "engine/core/time.hpp"
#include "engine/host/folders.hpp"

namespace engine {
namespace {

auto& Starters() {
  // Created on first use, so schemes can be registered by static initialisers in any order.
  static std::map<std::string, UrlLoader::Starter> starters;
  return starters;
}

std::string SchemeOf(std::string_view url) {
  std::string scheme(url.substr(0, url.find(':')));
  std::ranges::transform(scheme, scheme.begin(), [](char letter) {
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
  });
  return scheme;
}

/// Callers make these URLs by putting a prefix before a path, so nothing in them is escaped.
std::optional<std::string> LocalPathOf(std::string_view url) {
  constexpr std::string_view kFile = "file://", kInArchive = "!/assets";
  if (url.starts_with(kFile)) return std::string(url.substr(kFile.size()));
  if (const size_t mark = url.find(kInArchive); url.starts_with("jar:file:") && mark != url.npos) {
    return Folders::Package() + std::string(url.substr(mark + kInArchive.size()));
  }
  return std::nullopt;
}

}  // namespace

UrlLoader::UrlLoader(std::string url) : url_(std::move(url)), startFrame_(Time::FrameCount()) {
  if (const auto starter = Starters().find(SchemeOf(url_)); starter != Starters().end()) {
    transfer_ = starter->second(url_);
  }
}

// The frame test comes first, so the starting frame does not even poll.
bool UrlLoader::IsDone() { return done_ || (Time::FrameCount() != startFrame_ && Poll()); }

void UrlLoader::Wait() {
  while (!done_ && !Poll()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // `transfer_` cannot be null here, because a local file is done after the first `Poll`.
    transfer_->Pump();
  }
}

bool UrlLoader::Poll() {
  if (std::optional<UrlResult> result = transfer_ ? transfer_->Poll() : ReadLocal(url_)) {
    result_ = std::move(*result);
    transfer_.reset();
    done_ = true;
  }
  return done_;
}

UrlResult UrlLoader::ReadLocal(std::string_view url) {
  const std::optional<std::string> path = LocalPathOf(url);
  if (!path) return {.error = "unsupported URL " + std::string(url)};
  try {
    return {.bytes = ReadFile(*path)};
  } catch (const IoError& error) {
    return {.error = error.what()};
  }
}

std::string UrlLoader::Text() const { return std::string(WithoutByteOrderMark(result_.bytes)); }

bool UrlLoader::RegisterScheme(std::string scheme, Starter start) {
  // A scheme that is already registered keeps its starter, and the result is false.
  return Starters().emplace(std::move(scheme), start).second;
}

}  // namespace engine
