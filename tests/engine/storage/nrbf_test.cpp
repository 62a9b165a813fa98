/*
 * Checks the reader and writer of this binary format against sample files and against damaged
 * data. Each record type gives its stored name and a list that ties stored field names to members,
 * and the same list serves the binary form and JSON. A sample is read, compared with a JSON file
 * of the same content and written back to identical bytes. After that come lists of several
 * lengths, streams built to exhaust memory or stack, and thousands of random edits, each of which
 * must end in a result or in one of two known errors.
 */
#include "engine/storage/nrbf.h"

#include <gmock/gmock.h>

#include <random>

#include "engine/core/paths.h"
#include "engine/storage/files.h"
#include "engine/storage/json.h"

namespace engine {
namespace {

// Goes into what is written, so it must match the samples to the letter for their bytes to come
// out the same.
constexpr auto kLibrary = "Gravelo, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Three sample files that between them use every form: lists and arrays of records, texts, numbers and enums.
enum class Number {};

struct Offer {
  static constexpr auto kStoredName = "IAPManager+SKUDescriptor";
  // `Number` is used for more than one stored enum, so a field of that type also names the stored
  // one.
  FieldList Fields() {
    return {{"identifier", identifier},
            {"removeAfterPurchase", removeAfterPurchase},
            {"description", description},
            {"isStoreItem", isStoreItem},
            {"expiration", expiration},
            {"keys", keys, "IAPManager+InappItem"},
            {"values", values}};
  }
  std::string identifier, description;
  bool removeAfterPurchase = false, isStoreItem = false;
  int64_t expiration = 0;
  std::vector<Number> keys;
  std::vector<int> values;
};

struct Offers {
  static constexpr auto kStoredName = "IAPManager+BundleData";
  FieldList Fields() { return {{"dailyDeal", dailyDeal}, {"specialOffer", specialOffer}}; }
  std::shared_ptr<Offer> dailyDeal;
  std::optional<Offer> specialOffer;
};

struct Race {
  static constexpr auto kStoredName = "Career+CareerRace";
  FieldList Fields() {
    return {{"gameMode", gameMode, "GameMode"},
            {"levelIndex", levelIndex},
            {"section", section},
            {"finished", finished},
            {"finishPlace", finishPlace},
            {"time", time}};
  }
  Number gameMode{};
  int levelIndex = 0, section = 0, finishPlace = 0;
  bool finished = false;
  float time = 0;
};

struct Races {
  static constexpr auto kStoredName = "Career+CareerData";
  // The mark on `races` has it stored as an array; vectors without it are lists. Some members have
  // shorter names than their stored fields, and only the stored names must match the file.
  FieldList Fields() {
    return {{"currentCareerIndex", index},
            {"races", races, Field::kArray},
            {"currentRaceIndex", race},
            {"car", car},
            {"paint", paint},
            {"wheel", wheel},
            {"started", started},
            {"difficulty", difficulty}};
  }
  int index = 0, race = 0, car = 0, paint = 0, wheel = 0;
  std::vector<Race> races;
  bool started = false;
  // Optional, so that a null text stays apart from an empty one.
  std::optional<std::string> difficulty;
};

struct Skin {
  static constexpr auto kStoredName = "CustomizationData";
  FieldList Fields() { return {{"identifier", identifier}, {"keys", keys}, {"values", values}}; }
  std::string identifier;
  std::vector<std::string> keys, values;
};

struct Skins {
  static constexpr auto kStoredName = "CustomizationCollection";
  FieldList Fields() { return {{"customizations", customizations}}; }
  std::vector<Skin> customizations;
};

std::string Sample(std::string_view name) { return ReadFile(Paths::Program() / "fixtures/saves" / name); }

// The added tail checks that reading stops where the record ends. The expected JSON is read into a
// record and written again, so the layout of the fixture file does not matter.
template <class T>
void ExpectRoundTrip(const std::string& name) {
  SCOPED_TRACE(name);
  const T record = nrbf::Read<T>(Sample(name) + "a tail").value();
  EXPECT_EQ(ToJson(record), ToJson(FromJson<T>(Sample(name + ".json"))));
  EXPECT_EQ(nrbf::Write(SlotOf(record), kLibrary), Sample(name));
}

TEST(Nrbf, ReadsAnotherWritersFilesAndWritesTheSameBytes) {
  ExpectRoundTrip<Offers>("BundleData.dat");
  ExpectRoundTrip<Races>("CareerRaces");
  ExpectRoundTrip<Skins>("Customizations.dat");
}

TEST(Nrbf, ListsOfAnyLengthComeBack) {
  for (const int length : {0, 1, 4, 96, 600}) {
    Skins skins;
    // Texts of 200 characters are too long for a length of one byte, which reaches 127 in this
    // format, so the longer prefix is covered as well.
    for (int i = 0; i < length; ++i) skins.customizations.push_back({Format("car{}", i), {std::string(200, 'k')}, {}});
    EXPECT_EQ(ToJson(nrbf::Read<Skins>(nrbf::Write(SlotOf(skins), kLibrary))), ToJson(skins)) << length;
  }
}

TEST(Nrbf, TellsAnEmptyRootFromAForeignOneAndFromDamage) {
  using namespace std::string_literals;
  const std::string header = Sample("CareerRaces").substr(0, 17);
  // The `s` suffix keeps the zero bytes, where a plain literal would end at the first. A null root
  // gives an empty result and no error, while a root of another type throws.
  EXPECT_FALSE(nrbf::Read<Races>("\0\0\0\0\0\0\0\0\0\1\0\0\0\0\0\0\0\x0a\x0b"s));
  EXPECT_THROW(nrbf::Read<Races>(Sample("Career.dat")), nrbf::InvalidCast);

  // A few bytes that claim 2,147,483,647 entries: the reader must refuse them without first making
  // room for that many.
  const std::string twoBillionNulls = "\x10\1\0\0\0\xff\xff\xff\x7f\x0e\xff\xff\xff\x7f\x0b"s;
  std::string bottomless;
  // Each round opens one more array inside the last, 100,000 deep, which would overflow the stack
  // of a reader that recursed without a limit.
  for (int i = 0; i < 100'000; ++i) bottomless += "\x10\1\0\0\0\1\0\0\0"s;
  for (const std::string& body : {twoBillionNulls, bottomless, "\x0b"s, ""s}) {
    EXPECT_THROW(nrbf::Read<Races>(header + body), DamagedStream);
  }
}

template <class T>
void Mutate(const std::string& name) {
  const std::string sample = Sample(name);
  // The fixed seed gives the same edits in each run, so a failure can be repeated.
  std::mt19937 random(1);
  int read = 0, refused = 0;
  for (int round = 0; round < 34'000; ++round) {
    std::string bytes = sample;
    // One to three edits. The loop stops once nothing is left, as a remainder by a size of zero is
    // undefined.
    for (int edits = 1 + static_cast<int>(random() % 3); edits > 0 && !bytes.empty(); --edits) {
      const size_t at = random() % bytes.size();
      switch (random() % 6) {
        case 0:
          bytes.resize(at);
          break;
        case 1:
          bytes.erase(at, random() % 8);
          break;
        case 2:
          // Writes the largest 32-bit integer, low byte first, over whatever length, id or value
          // lies there. Near the end it replaces fewer than four bytes and the data grows.
          bytes.replace(at, 4, "\xff\xff\xff\x7f");
          break;
        case 3:
          bytes.insert(at, sample, random() % sample.size(), random() % 32);
          break;
        case 4:
          bytes[at] = static_cast<char>(random() % 20);
          break;
        default:
          bytes[at] = static_cast<char>(random());
      }
    }
    try {
      // Bounds what a small input can swell to. An exception other than the two caught below
      // escapes and fails the test.
      ASSERT_LT(ToJson(nrbf::Read<T>(bytes)).size(), 100 * sample.size());
      ++read;
    } catch (const DamagedStream&) {
      ++refused;
    } catch (const nrbf::InvalidCast&) {
    }
  }
  // Guards the test itself: if nearly all edits were refused, or nearly none, one of the two paths
  // would hardly be tried. Invalid casts count as neither.
  EXPECT_GT(read, 1000);
  EXPECT_GT(refused, 1000);
}

TEST(Nrbf, EveryMutationGivesARecordOrAClearError) {
  Mutate<Offers>("BundleData.dat");
  Mutate<Races>("CareerRaces");
  Mutate<Skins>("Customizations.dat");
}

}  // namespace
}  // namespace engine
