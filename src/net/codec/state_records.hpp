#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "net/codec/static_proto_base.hpp"

/// The records of character replication. A setter makes its field present; a getter means something only while
/// `HasField` says so. A record owns the records that are set into it.
namespace quillmoor::Proto {

/// Everything that follows from a record's list of fields.
template <class Record>
class PooledRecord : public wire::StaticProtoBase {
 public:
  /// A record from the pool, with no field present. Any thread.
  static std::shared_ptr<Record> Alloc();

  void Release() override;
  std::shared_ptr<StaticProtoBase> Clone() const override;
  void DecodeFields(wire::Decoder& in) override;
  void EncodeFields(wire::Encoder& out) const override;

 protected:
  template <class Member, class Source>
  void Store(uint32_t bit, Member& member, Source&& value) {
    member = std::forward<Source>(value);
    SetField(bit);
  }

 private:
  Record& Self() { return static_cast<Record&>(*this); }
  const Record& Self() const { return static_cast<const Record&>(*this); }
};

/// One named argument of a state or an event. Normally one value is present; a vector is `x`, `y` and `z`.
class ParamInfo final : public PooledRecord<ParamInfo> {
 public:
  enum Fields : uint32_t {
    kName = 1 << 0,
    kSValue = 1 << 1,
    kFValue = 1 << 2,
    kDValue = 1 << 3,
    kIValue = 1 << 4,
    kFValueList = 1 << 5,
    kIValueList = 1 << 6,
    kX = 1 << 7,
    kY = 1 << 8,
    kZ = 1 << 9,
  };

  const std::string& name() const { return name_; }
  const std::string& sValue() const { return sValue_; }
  float fValue() const { return fValue_; }
  double dValue() const { return dValue_; }
  int iValue() const { return iValue_; }
  const std::vector<float>& fValueList() const { return fValueList_; }
  const std::vector<int>& iValueList() const { return iValueList_; }
  float x() const { return x_; }
  float y() const { return y_; }
  float z() const { return z_; }

  void SetName(std::string_view value) { Store(kName, name_, value); }
  void SetSValue(std::string_view value) { Store(kSValue, sValue_, value); }
  void SetFValue(float value) { Store(kFValue, fValue_, value); }
  void SetDValue(double value) { Store(kDValue, dValue_, value); }
  void SetIValue(int value) { Store(kIValue, iValue_, value); }
  void SetFValueList(const std::vector<float>& value) { Store(kFValueList, fValueList_, value); }
  void SetIValueList(const std::vector<int>& value) { Store(kIValueList, iValueList_, value); }
  void SetX(float value) { Store(kX, x_, value); }
  void SetY(float value) { Store(kY, y_, value); }
  void SetZ(float value) { Store(kZ, z_, value); }

 private:
  friend PooledRecord;

  static void ForEachField(auto visit) {
    visit(kName, &ParamInfo::name_);
    visit(kSValue, &ParamInfo::sValue_);
    visit(kFValue, &ParamInfo::fValue_);
    visit(kDValue, &ParamInfo::dValue_);
    visit(kIValue, &ParamInfo::iValue_);
    visit(kFValueList, &ParamInfo::fValueList_);
    visit(kIValueList, &ParamInfo::iValueList_);
    visit(kX, &ParamInfo::x_);
    visit(kY, &ParamInfo::y_);
    visit(kZ, &ParamInfo::z_);
  }

  std::string name_;
  std::string sValue_;
  float fValue_ = 0;
  double dValue_ = 0;
  int iValue_ = 0;
  std::vector<float> fValueList_;
  std::vector<int> iValueList_;
  float x_ = 0;
  float y_ = 0;
  float z_ = 0;
};

/// What one character's master tells its replicas: a pose, a state with its arguments, or a user event.
class RemoteCharState final : public PooledRecord<RemoteCharState> {
 public:
  using ParamInfo = Proto::ParamInfo;
  using Args = std::vector<std::shared_ptr<ParamInfo>>;

  enum Fields : uint32_t {
    kState = 1 << 0,  ///< The state's index.
    kPosX = 1 << 1,   ///< Metres times 128.
    kPosY = 1 << 2,
    kPosZ = 1 << 3,
    kRotX = 1 << 4,  ///< The four of the rotation are part of the format, but nobody sets them.
    kRotY = 1 << 5,
    kRotZ = 1 << 6,
    kRotW = 1 << 7,
    kEvent = 1 << 8,         ///< The user event's name.
    kArgs = 1 << 9,          ///< A received entry may be null.
    kEulerAngleY = 1 << 10,  ///< Degrees times 128.
  };

  int state() const { return state_; }
  int posX() const { return posX_; }
  int posY() const { return posY_; }
  int posZ() const { return posZ_; }
  int rotX() const { return rotX_; }
  int rotY() const { return rotY_; }
  int rotZ() const { return rotZ_; }
  int rotW() const { return rotW_; }
  const std::string& event() const { return event_; }
  const Args& args() const { return args_; }
  int eulerAngleY() const { return eulerAngleY_; }

  void SetState(int value) { Store(kState, state_, value); }
  void SetPosX(int value) { Store(kPosX, posX_, value); }
  void SetPosY(int value) { Store(kPosY, posY_, value); }
  void SetPosZ(int value) { Store(kPosZ, posZ_, value); }
  void SetRotX(int value) { Store(kRotX, rotX_, value); }
  void SetRotY(int value) { Store(kRotY, rotY_, value); }
  void SetRotZ(int value) { Store(kRotZ, rotZ_, value); }
  void SetRotW(int value) { Store(kRotW, rotW_, value); }
  void SetEvent(std::string_view value) { Store(kEvent, event_, value); }
  void SetArgs(Args value) { Store(kArgs, args_, std::move(value)); }
  void SetEulerAngleY(int value) { Store(kEulerAngleY, eulerAngleY_, value); }
  /// Makes the arguments present, starting from none, and returns them to be filled. Reuses the list's memory.
  Args& StartArgs();

 private:
  friend PooledRecord;

  static void ForEachField(auto visit) {
    visit(kState, &RemoteCharState::state_);
    visit(kPosX, &RemoteCharState::posX_);
    visit(kPosY, &RemoteCharState::posY_);
    visit(kPosZ, &RemoteCharState::posZ_);
    visit(kRotX, &RemoteCharState::rotX_);
    visit(kRotY, &RemoteCharState::rotY_);
    visit(kRotZ, &RemoteCharState::rotZ_);
    visit(kRotW, &RemoteCharState::rotW_);
    visit(kEvent, &RemoteCharState::event_);
    visit(kArgs, &RemoteCharState::args_);
    visit(kEulerAngleY, &RemoteCharState::eulerAngleY_);
  }

  int state_ = 0;
  int posX_ = 0;
  int posY_ = 0;
  int posZ_ = 0;
  int rotX_ = 0;
  int rotY_ = 0;
  int rotZ_ = 0;
  int rotW_ = 0;
  std::string event_;
  Args args_;
  int eulerAngleY_ = 0;
};

/// The body of a state upload and of the push that relays it.
class OnCharStageChage final : public PooledRecord<OnCharStageChage> {
 public:
  enum Fields : uint32_t {
    kCharID = 1 << 0,  ///< The character's network id.
    kState = 1 << 1,   ///< Present but null when it arrived empty.
    kUid = 1 << 2,     ///< The sender's replication user id.
  };

  int charID() const { return charID_; }
  const std::shared_ptr<RemoteCharState>& state() const { return state_; }
  int uid() const { return uid_; }

  void SetCharID(int value) { Store(kCharID, charID_, value); }
  void SetState(std::shared_ptr<RemoteCharState> value) { Store(kState, state_, std::move(value)); }
  void SetUid(int value) { Store(kUid, uid_, value); }

 private:
  friend PooledRecord;

  static void ForEachField(auto visit) {
    visit(kCharID, &OnCharStageChage::charID_);
    visit(kState, &OnCharStageChage::state_);
    visit(kUid, &OnCharStageChage::uid_);
  }

  int charID_ = 0;
  std::shared_ptr<RemoteCharState> state_;
  int uid_ = 0;
};

extern template class PooledRecord<ParamInfo>;
extern template class PooledRecord<RemoteCharState>;
extern template class PooledRecord<OnCharStageChage>;

}  // namespace quillmoor::Proto
