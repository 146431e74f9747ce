/*
 * Defines what travels through the Controller: a name that selects the receivers, an optional body
 * and an optional type. Views get the same object by reference, one after another, so a view that
 * calls SetBody changes what the views after it read.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/value.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// The names of the messages that the `Controller` carries.
namespace NotiConst {
inline constexpr char START_UP[] = "StartUp";
inline constexpr char DISPATCH_MESSAGE[] = "DispatchMessage";
// AppView listens to this name and the three below; if a command were bound to one of them, the
// view would no longer hear it.
inline constexpr char UPDATE_MESSAGE[] = "UpdateMessage";
inline constexpr char UPDATE_EXTRACT[] = "UpdateExtract";
inline constexpr char UPDATE_DOWNLOAD[] = "UpdateDownload";
inline constexpr char UPDATE_PROGRESS[] = "UpdateProgress";
}  // namespace NotiConst

class IMessage {
 public:
  virtual ~IMessage() = default;

  // The only part that the Controller routes by, and the one without a setter.
  virtual const std::string& Name() const = 0;
  virtual const Value& Body() const = 0;
  virtual void SetBody(Value body) = 0;
  virtual const std::optional<std::string>& Type() const = 0;
  virtual void SetType(std::optional<std::string> type) = 0;
  virtual std::string ToString() const = 0;
};

class Message : public IMessage {
 public:
  explicit Message(std::string name, Value body = {}, std::optional<std::string> type = {});

  const std::string& Name() const override { return name_; }
  const Value& Body() const override { return body_; }
  void SetBody(Value body) override { body_ = std::move(body); }
  const std::optional<std::string>& Type() const override { return type_; }
  void SetType(std::optional<std::string> type) override { type_ = std::move(type); }
  std::string ToString() const override;

 private:
  std::string name_;
  std::optional<std::string> type_;
  Value body_;
};

// Bodies for the messages of a manager that works on another thread. None of the registered managers does.
struct ThreadEvent {
  std::vector<Value> evParams;
};

struct NotiData {
  std::string evName;
  Value evParam;
};

}  // namespace quillmoor
