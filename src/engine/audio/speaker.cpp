/*
 * Plays sounds through OpenAL, on the sound card or into a loopback buffer. Speaker owns the
 * device and context and picks the kind of voice by length: a short file gets a KeptVoice on a
 * buffer that all its playings share, a longer one a StreamedVoice that decodes as it goes. Voices
 * hold a shared pointer to their Speaker, so the context outlasts their sources. A streamed voice
 * queues pieces only in Update, which therefore has to be called regularly.
 */
#include "engine/audio/speaker.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>

#include "engine/audio/sound_file.h"
#include "engine/core/error.h"

namespace engine {
namespace {

constexpr double kLongestKeptSeconds = 2;
constexpr float kHighestGain = 16;

// Three seconds ahead, which outlasts a scene load.
constexpr int kStreamPieces = 12;
constexpr int kPiecesPerSecond = 4;

// False at the end of the file.
bool Fill(ALuint buffer, SoundFile& file, int64_t frames) {
  const std::span<const int16_t> samples = file.Read(frames);
  if (samples.empty()) return false;
  // OpenAL copies the samples, so the next Read may overwrite them.
  alBufferData(buffer, file.Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
               static_cast<ALsizei>(samples.size_bytes()), file.Rate());
  return true;
}

// The sound drivers fill the terminal with complaints when there is no card.
ALCdevice* OpenDeviceQuietly() {
  // Standard error is saved under another descriptor, pointed at /dev/null for the call and then
  // put back. This affects the whole process, so what other threads write there meanwhile is lost
  // too.
  const int terminal = dup(STDERR_FILENO);
  const int nowhere = open("/dev/null", O_WRONLY);
  dup2(nowhere, STDERR_FILENO);
  ALCdevice* device = alcOpenDevice(nullptr);
  dup2(terminal, STDERR_FILENO);
  close(nowhere);
  close(terminal);
  return device;
}

class SpeakerVoice : public Voice {
 public:
  explicit SpeakerVoice(std::shared_ptr<Speaker> speaker) : speaker(std::move(speaker)) {
    alGenSources(1, &source);
    // OpenAL's default limit is 1, which would swallow a volume scale above that.
    alSourcef(source, AL_MAX_GAIN, kHighestGain);
    alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
  }
  // The body runs before `speaker` is released, so the context still exists here.
  ~SpeakerVoice() override { alDeleteSources(1, &source); }

 protected:
  ALint Get(ALenum property) const {
    ALint value = 0;
    alGetSourcei(source, property, &value);
    return value;
  }

  // This can pause a source but does not start one: each kind of voice decides that itself, after
  // its own checks.
  void Apply(const Settings& settings) {
    alSourcef(source, AL_GAIN, settings.gain);
    alSourcef(source, AL_PITCH, settings.pitch);
    const bool playing = Get(AL_SOURCE_STATE) == AL_PLAYING;
    if (settings.paused && playing) alSourcePause(source);
  }

  std::shared_ptr<Speaker> speaker;
  ALuint source = 0;
};

class KeptVoice : public SpeakerVoice {
 public:
  KeptVoice(std::shared_ptr<Speaker> speaker, ALuint buffer) : SpeakerVoice(std::move(speaker)) {
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  }

  bool Update(const Settings& settings, double) override {
    alSourcei(source, AL_LOOPING, settings.loop);
    Apply(settings);
    // A waiting source counts as alive, so a voice that is paused before it ever started is kept.
    // What neither waits nor plays has reached its end.
    const ALint state = Get(AL_SOURCE_STATE);
    const bool waiting = state == AL_INITIAL || state == AL_PAUSED;
    if (waiting && !settings.paused) alSourcePlay(source);
    return waiting || state == AL_PLAYING;
  }
};

class StreamedVoice : public SpeakerVoice {
 public:
  StreamedVoice(std::shared_ptr<Speaker> speaker, const std::filesystem::path& path)
      : SpeakerVoice(std::move(speaker)), file(path) {
    alGenBuffers(kStreamPieces, pieces.data());
  }
  ~StreamedVoice() override {
    // OpenAL refuses to delete a buffer that a source still uses, so the source is stopped and
    // emptied first. The base class deletes the source itself afterwards.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    alDeleteBuffers(kStreamPieces, pieces.data());
  }

  bool Update(const Settings& settings, double) override {
    Apply(settings);
    // Read first: a source that runs dry after this must not replay its old pieces.
    const ALint state = Get(AL_SOURCE_STATE);
    // Large enough, as no more than kStreamPieces are ever queued.
    std::array<ALuint, kStreamPieces> played;
    alSourceUnqueueBuffers(source, Get(AL_BUFFERS_PROCESSED), played.data());
    // On a stopped source, newly queued pieces would count as played already. Rewinding makes it
    // start with them instead.
    if (state == AL_STOPPED) alSourceRewind(source);

    // Two pieces a frame keep ahead without ever costing a frame much.
    for (int i = 0; i < 2 && Get(AL_BUFFERS_QUEUED) < kStreamPieces; ++i) QueuePiece(settings.loop);
    // Nothing is queued even after the attempt to refill, so the file is at its end and all of it
    // has been heard.
    if (Get(AL_BUFFERS_QUEUED) == 0) return false;
    if (state != AL_PLAYING && !settings.paused) alSourcePlay(source);
    return true;
  }

 private:
  void QueuePiece(bool loop) {
    // At 44100 frames a second a piece is 11025 frames long.
    const int frames = file.Rate() / kPiecesPerSecond;
    if (!Fill(pieces[next], file, frames)) {
      if (!loop) return;
      // The piece that could not be filled takes the start of the file instead, so a loop goes on
      // without a gap. A second failure gives up rather than trying forever.
      file.Rewind();
      if (!Fill(pieces[next], file, frames)) return;
    }
    alSourceQueueBuffers(source, 1, &pieces[next]);
    // Pieces are played in the order they are queued, and one is queued only while fewer than all
    // are in use, so the next in the ring is free by then.
    next = (next + 1) % kStreamPieces;
  }

  // Each streamed voice has its own, and with it its own place in the sound.
  SoundFile file;
  std::array<ALuint, kStreamPieces> pieces{};
  int next = 0;
};

}  // namespace

struct Speaker::Handles {
  // No device leads to no context, so callers need to check only the context.
  Handles(ALCdevice* device, const ALCint* attributes)
      : device(device), context(device ? alcCreateContext(device, attributes) : nullptr) {}
  ~Handles() {
    // A context may not be current when it is destroyed, and the device can close only after its
    // context is gone.
    alcMakeContextCurrent(nullptr);
    if (context) alcDestroyContext(context);
    if (device) alcCloseDevice(device);
  }

  ALCdevice* device;
  ALCcontext* context;
};

std::shared_ptr<Speaker> Speaker::Open() {
  auto handles = std::make_unique<Handles>(OpenDeviceQuietly(), nullptr);
  return std::shared_ptr<Speaker>(handles->context ? new Speaker(std::move(handles)) : nullptr);
}

std::shared_ptr<Speaker> Speaker::OpenLoopback() {
  const ALCint format[] = {
      ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, kLoopbackRate, 0};
  auto handles = std::make_unique<Handles>(alcLoopbackOpenDeviceSOFT(nullptr), format);
  if (!handles->context) throw Error("OpenAL has no loopback device");
  return std::shared_ptr<Speaker>(new Speaker(std::move(handles)));
}

Speaker::Speaker(std::unique_ptr<Handles> opened) : handles(std::move(opened)) {
  alcMakeContextCurrent(handles->context);
}

Speaker::~Speaker() {
  // This runs before `handles` is released, while the context that the buffers belong to still
  // exists.
  for (const auto& [file, buffer] : buffers) alDeleteBuffers(1, &buffer);
}

bool Speaker::IsConnected() const {
  // Starts out true, so a device that leaves the query unanswered counts as connected.
  ALCint connected = ALC_TRUE;
  alcGetIntegerv(handles->device, ALC_CONNECTED, 1, &connected);
  return connected;
}

std::unique_ptr<Voice> Speaker::NewVoice(const std::filesystem::path& file, double seconds) {
  if (seconds > kLongestKeptSeconds) return std::make_unique<StreamedVoice>(shared_from_this(), file);
  if (!buffers.contains(file)) {
    // Opened before the map gets its entry, so a file that cannot be read leaves no empty buffer
    // behind.
    SoundFile sound(file);
    alGenBuffers(1, &buffers[file]);
    Fill(buffers[file], sound, sound.Frames());
  }
  return std::make_unique<KeptVoice>(shared_from_this(), buffers[file]);
}

std::vector<float> Speaker::Render(int frames) {
  // Two channels: 100 frames give 200 samples.
  std::vector<float> samples(2 * frames);
  alcRenderSamplesSOFT(handles->device, samples.data(), frames);
  return samples;
}

}  // namespace engine
