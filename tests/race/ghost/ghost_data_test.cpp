/*
 * Checks the binary form of a ghost recording and its compressed wrapping. ToPlain and FromPlain
 * handle the padded bytes; ToWrapped and FromWrapped add a four-byte size and bzip2 around them.
 * Damage inside the plain bytes keeps the frames before it, while a bad wrapping gives no result
 * at all.
 */
#include "race/ghost/ghost_data.h"

#include <gmock/gmock.h>

#include "engine/storage/bytes.h"
#include "engine/storage/bzip2.h"
#include "engine/storage/crypto.h"

namespace {

using namespace std::string_literals;

GhostData TwoFrames() {
  return {
      "Zoë", 1, 2, 3, 4, 0.25f, {{0, {{{1, 2, 0}, 90}, {{3, 4, 0}, 0}}}, {250, {{{5, 6, 0}, 359}, {{7, 8, 0}, 1}}}}};
}

TEST(GhostData, MatchesARecordingPackedElsewhere) {
  const std::string wrapped = engine::FromBase64(
      "AAEAAEJaaDkxQVkmU1kFMUQAAAAjz919AAAB+AAAEAAAgBBACEAIDABIAEAAIABUY/UaCYAnhBhEmmgGgExirNq1AMEJVW5owTkm"
      "lmyQOUBWNIuib+o5zfGXiqv6IZiYAa5Ew6LuSKcKEgCmKIAA");
  // Checked in both directions: the writer has to reproduce the wrapping byte for byte, not just
  // something readable.
  EXPECT_EQ(GhostData::FromWrapped(wrapped), TwoFrames());
  EXPECT_EQ(TwoFrames().ToWrapped(), wrapped);
}

TEST(GhostData, IsPaddedToTheNextPowerOfTwo) {
  const auto sizeWithName = [](size_t length) {
    return GhostData(std::string(length, 'a'), 0, 0, 0, 0, 0, {}).ToPlain().size();
  };
  EXPECT_EQ(sizeWithName(0), 256);
  // Without a name and frames the data takes 29 bytes, so 226 letters make 255. One more makes
  // exactly 256, which already moves on to 512. Shorter data still takes 256.
  EXPECT_EQ(sizeWithName(226), 256);
  EXPECT_EQ(sizeWithName(227), 512);
}

TEST(GhostData, KeepsWhatCameBeforeTheDamage) {
  const std::string plain = TwoFrames().ToPlain();
  // The header with the four bytes of the name takes 33 and a frame of two states 40. Of the last
  // 30 bytes, 8 begin the second frame and 16 hold one state; the remaining 6 are no whole state.
  const GhostData cut = GhostData::FromPlain(plain.substr(0, 33 + 40 + 30));
  ASSERT_EQ(cut.frames.size(), 2);
  EXPECT_EQ(cut.frames[0], TwoFrames().frames[0]);
  EXPECT_EQ(cut.frames[1].states.size(), 1);

  // Sets the frame count to the largest int32. Reading must end with the data: the zero padding
  // yields only a few empty frames of 8 bytes each.
  EXPECT_LT(GhostData::FromPlain(std::string(plain).replace(29, 4, "\xff\xff\xff\x7f")).frames.size(), 30);

  GhostData newer;
  newer.version = 3;
  // The first byte is the version. An unknown one keeps only that number and reads nothing else.
  EXPECT_EQ(GhostData::FromPlain("\3" + plain.substr(1)), newer);
}

TEST(GhostData, RefusesABadWrapping) {
  const std::string wrapped = TwoFrames().ToWrapped();
  // In turn: nothing at all, a negative size, a size of over 64 MiB, a stream cut short, and bytes
  // that are not bzip2.
  for (const std::string& bytes : {""s, "\xff\xff\xff\xff" + wrapped.substr(4), "\1\0\0\4"s + wrapped.substr(4),
                                   wrapped.substr(0, 30), wrapped.substr(0, 4) + "not bzip2"}) {
    EXPECT_FALSE(GhostData::FromWrapped(bytes));
  }
  EXPECT_EQ(GhostData::FromWrapped("\0\2\0\0"s + wrapped.substr(4)), TwoFrames())
      << "a short stream is filled with zeros";
}

TEST(GhostData, RefusesAStreamThatUnpacksBeyondAnyRealRun) {
  // A few hundred bytes that unpack to millions of empty frames.
  std::string plain(8 << 20, '\0');
  plain.replace(25, 4, "\xff\xff\xff\x7f");
  engine::ByteWriter size;
  // Four bytes above the largest accepted size of 8 MiB. The stream really unpacks to that length,
  // so only the limit can refuse it.
  size.Write<int32_t>(engine::Count(plain) + 4);
  const std::string bomb = size.bytes + engine::CompressBzip2(plain + std::string(4, '\0'));
  ASSERT_LT(bomb.size(), 1000);
  EXPECT_FALSE(GhostData::FromWrapped(bomb));

  size.bytes.clear();
  size.Write<int32_t>(engine::Count(plain));
  // 8 MiB in empty frames of 8 bytes are about 1,048,000 frames.
  EXPECT_GT(GhostData::FromWrapped(size.bytes + engine::CompressBzip2(plain))->frames.size(), 1'000'000)
      << "the largest size is still read";
}

}  // namespace
