#include "race/ghost/ghost_data.h"

#include <bit>

#include "engine/storage/bytes.h"
#include "engine/storage/bzip2.h"

namespace {

constexpr size_t kSmallestPlainSize = 256;
// Ten hours of racing at four frames a second. A hundred bytes of bzip2 can claim this many zeros, and each empty
// frame among them costs four times its size in memory, so the bound is what a real run can reach.
constexpr int kLargestPlainSize = 8 << 20;

static_assert(sizeof(GhostFrame::State) == 4 * sizeof(float), "states are stored as they lie in memory");

// Counts come from other players, so the lists grow only as bytes are really read.
void ReadInto(GhostData& record, engine::ByteReader in) {
  record.version = in.Read<int32_t>();
  if (record.version > GhostData::currentGlobalVersion) return;
  record.player = in.ReadText();
  for (int* field : {&record.level, &record.car, &record.paint, &record.wheel}) *field = in.Read<int32_t>();
  record.duration = in.Read<float>();
  for (int frames = in.Read<int32_t>(); frames > 0; --frames) {
    GhostFrame& frame = record.frames.emplace_back();
    frame.timestamp = in.Read<float>();
    for (int states = in.Read<int32_t>(); states > 0; --states) frame.states.push_back(in.Read<GhostFrame::State>());
  }
}

}  // namespace

GhostData::GhostData(std::string player, int level, int car, int paint, int wheel, float duration,
                     std::vector<GhostFrame> frames)
    : player(std::move(player)),
      level(level),
      car(car),
      paint(paint),
      wheel(wheel),
      duration(duration),
      frames(std::move(frames)),
      version(currentGlobalVersion) {}

std::string GhostData::ToPlain() const {
  engine::ByteWriter out;
  out.Write<int32_t>(version);
  out.WriteText(player);
  for (const int field : {level, car, paint, wheel}) out.Write<int32_t>(field);
  out.Write<float>(duration);
  out.Write<int32_t>(engine::Count(frames));
  for (const GhostFrame& frame : frames) {
    out.Write<float>(frame.timestamp);
    out.Write<int32_t>(engine::Count(frame.states));
    for (const GhostFrame::State& state : frame.states) out.Write<GhostFrame::State>(state);
  }
  out.bytes.resize(std::max(kSmallestPlainSize, std::bit_ceil(out.bytes.size())));
  return std::move(out.bytes);
}

std::string GhostData::ToWrapped() const {
  const std::string plain = ToPlain();
  engine::ByteWriter out;
  out.Write<int32_t>(engine::Count(plain));
  return out.bytes + engine::CompressBzip2(plain);
}

GhostData GhostData::FromPlain(std::string_view bytes) {
  GhostData record;
  try {
    ReadInto(record, engine::ByteReader(bytes));
  } catch (const engine::DamagedStream& error) {
    engine::Log::Error("A recording is cut short: {}", error.what());
  }
  return record;
}

std::optional<GhostData> GhostData::FromWrapped(std::string_view bytes) {
  try {
    engine::ByteReader in(bytes);
    const int size = in.Read<int32_t>();
    if (size < 0 || size > kLargestPlainSize) throw engine::DamagedStream(engine::Format("it claims {} bytes", size));
    std::string plain = engine::DecompressBzip2(in.Rest(), size);
    plain.resize(size);
    return FromPlain(plain);
  } catch (const engine::Error& error) {
    engine::Log::Error("A recording cannot be read: {}", error.what());
    return std::nullopt;
  }
}
