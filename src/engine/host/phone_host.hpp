#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A call into the phone's host failed, or there is no host.
class HostError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The extras of the phone's last battery broadcast; -1 stands for one that it lacks.
struct BatteryReport {
  int level = -1;
  int scale = -1;
};

/// The application that the game is embedded in on a phone. A desktop has none; tests install a scripted one.
class PhoneHost {
 public:
  virtual ~PhoneHost() = default;

  /// Runs a static function of a host class. A number comes back in decimal, and no result as the empty text.
  virtual std::string CallStatic(std::string_view className, std::string_view function,
                                 const std::vector<std::string>& arguments) = 0;

  virtual bool HasActivity() { return true; }
  virtual BatteryReport ReadBattery() { throw HostError("there is no battery broadcast"); }

  /// Null removes the host.
  static void Install(std::shared_ptr<PhoneHost> host);
  static bool IsInstalled();

  /// The installed host. Throws HostError when there is none.
  static PhoneHost& Current();

  /// The host's way back, from any thread: at the start of the next frame, sends the message `method` with `text` to
  /// the active scene object named `objectName`.
  static void Deliver(std::string objectName, std::string method, std::string text);
};

}  // namespace engine
