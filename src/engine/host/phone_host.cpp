/*
 * Holds the installed host and a locked mailbox for its messages. Deliver may run on any thread
 * and just stores the message; a step of the input phase empties the mailbox and sends each
 * message to its scene object.
 */
#include "engine/host/phone_host.hpp"

#include <mutex>

#include "engine/core/log.hpp"
#include "engine/core/value.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/world.hpp"

namespace engine {
namespace {

struct Message {
  std::string objectName, method, text;
};

struct Mailbox {
  std::mutex mutex;
  std::vector<Message> messages;
};

Mailbox& GetMailbox() {
  // Never destroyed, so a host thread can still deliver while the program's statics are being torn
  // down.
  static auto& mailbox = *new Mailbox;
  return mailbox;
}

std::shared_ptr<PhoneHost>& Installed() {
  static std::shared_ptr<PhoneHost> host;
  return host;
}

std::vector<Message> TakeMessages() {
  const std::scoped_lock lock(GetMailbox().mutex);
  // Taking the whole list ends the lock before any receiver runs. A receiver may therefore call
  // Deliver itself, and its message waits for the next frame.
  return std::exchange(GetMailbox().messages, {});
}

void DeliverMessages() {
  for (const Message& message : TakeMessages()) {
    const Ref<SceneObject> receiver = SceneObject::Find(message.objectName);
    if (!receiver || !receiver->SendMessage(message.method, message.text)) {
      Log::Error("The host's message {0} to the object {1} has no receiver", message.method, message.objectName);
    }
  }
}

const FrameStep deliverMessages(FramePhase::Input, &DeliverMessages);

}  // namespace

void PhoneHost::Install(std::shared_ptr<PhoneHost> host) { Installed() = std::move(host); }

bool PhoneHost::IsInstalled() { return Installed() != nullptr; }

PhoneHost& PhoneHost::Current() {
  if (!IsInstalled()) throw HostError("there is no phone host on this platform");
  return *Installed();
}

void PhoneHost::Deliver(std::string objectName, std::string method, std::string text) {
  const std::scoped_lock lock(GetMailbox().mutex);
  GetMailbox().messages.push_back({std::move(objectName), std::move(method), std::move(text)});
}

}  // namespace engine
