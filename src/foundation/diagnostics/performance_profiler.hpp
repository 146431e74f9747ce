#pragma once

#include <map>
#include <string>
#include <vector>

namespace quillmoor {

/// One measured span of real time, from construction to Stop. Spans add up by tag, and time in which several of one tag
/// ran side by side counts once. Main thread only.
class PerformanceProfiler {
 public:
  struct Frame {
    float start = 0.0f;
    float end = 0.0f;
  };

  struct Info {
    float time = 0.0f;  ///< Seconds, as of the last MergeFrames.
    std::vector<Frame> frames;
    std::vector<Frame> mergedFrames;
  };

  explicit PerformanceProfiler(std::string tag);

  /// The span is lost if ResetAll has dropped its tag since it began.
  void Stop();

  static void ResetAll();
  static void MergeFrames();
  /// Logs the twenty costliest tags, if the log filter lets everything through.
  static void DumpTops();

  static const std::map<std::string, Info>& times();

 private:
  static void DumpImp();

  std::string tag_;
  Frame frame_;
};

/// Times the steps of one run, and logs them in one line at its end.
class SimpleProfiler {
 public:
  explicit SimpleProfiler(std::string label) : label_(std::move(label)) {}

  SimpleProfiler& Begin();
  /// Notes the time since Begin.
  SimpleProfiler& Record(std::string label);
  SimpleProfiler& End();

 private:
  struct RecordData {
    std::string label;
    float time;
  };

  std::string label_;
  float startTime_ = 0.0f;
  std::vector<RecordData> records_;
};

}  // namespace quillmoor
