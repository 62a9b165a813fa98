#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/voice.h"

namespace engine {

// An OpenAL output. There is one at a time, and it lives as long as its voices.
class Speaker : public std::enable_shared_from_this<Speaker> {
 public:
  static constexpr int kLoopbackRate = 44100;

  // Empty when the machine has no sound output.
  static std::shared_ptr<Speaker> Open();
  // An output that plays only when Render asks it to.
  static std::shared_ptr<Speaker> OpenLoopback();
  ~Speaker();

  bool IsConnected() const;
  // A short sound is decoded once and kept; a long one is decoded as it plays.
  std::unique_ptr<Voice> NewVoice(const std::filesystem::path& file, double seconds);
  // The next `frames` of a loopback output, left and right in turn.
  std::vector<float> Render(int frames);

 private:
  struct Handles;

  explicit Speaker(std::unique_ptr<Handles> handles);

  std::unique_ptr<Handles> handles;
  std::map<std::filesystem::path, unsigned> buffers;
};

}  // namespace engine
