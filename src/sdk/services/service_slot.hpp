#pragma once

#include <memory>
#include <utility>

namespace quillmoor {

/// Where a platform build plugs in its implementation of an outside service. On the desktop every slot stays empty.
template <class Service>
class ServiceSlot {
 public:
  /// Null when this platform has no such service.
  static std::shared_ptr<Service> Get() { return Installed(); }
  static void Install(std::shared_ptr<Service> service) { Installed() = std::move(service); }

 private:
  static std::shared_ptr<Service>& Installed() {
    static auto& service = *new std::shared_ptr<Service>();
    return service;
  }
};

}  // namespace quillmoor
