/*
 * Checks that save records survive the trip between memory and disk, byte for byte where a sample
 * file exists. The list of known records that the serializer gives is the measure: the samples and
 * the fuzzer must both cover it completely. The other tests write and read a GenericSaveData in a
 * temporary folder, and follow what becomes of a file that is missing or cut short.
 */
#include "shell/persistence/binary_serializer.h"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "dev/process.h"
#include "engine/core/paths.h"
#include "fuzz/save_records.h"
#include "shell/persistence/generic_save_data.h"

namespace {

namespace fs = std::filesystem;
using engine::ReadFile;

struct SaveFiles : testing::Test {
  // The folder is declared first because the path below is built from it. Nothing creates the file
  // itself, so a test starts without one.
  dev::TemporaryFolder folder;
  fs::path file = folder.Path() / "save";
  fs::path samples = engine::Paths::Program() / "fixtures/saves";
};

TEST_F(SaveFiles, EachKnownRecordReadsItsSampleAndWritesTheSameBytes) {
  // Names are struck off as their samples turn up; whatever is left at the end is a record without
  // a sample.
  std::vector<std::string> unsampled = BinarySerializer::KnownRecords();
  ASSERT_FALSE(unsampled.empty());
  for (const fs::directory_entry& entry : fs::directory_iterator(samples)) {
    const fs::path& sample = entry.path();
    // The extension is tested first, so the JSON companions are never parsed as records. An erase
    // count of zero skips files whose root is not a known record, and also a second sample of a
    // record already struck off.
    if (sample.extension() == ".json" || !std::erase(unsampled, engine::nrbf::RootName(ReadFile(sample)))) continue;
    const std::string json = BinarySerializer::Inspect(sample, file);
    // The JSON is compared parsed, so spacing and key order do not matter, while the rewritten
    // file must match its sample exactly.
    EXPECT_EQ(nlohmann::json::parse(json), nlohmann::json::parse(ReadFile(sample.string() + ".json")));
    EXPECT_EQ(ReadFile(file), ReadFile(sample));
  }
  EXPECT_THAT(unsampled, testing::IsEmpty());
}

TEST(SaveFileFuzzer, ReadsEveryKnownRecord) {
  std::vector<std::string> fuzzed;
  // The lambda is called once for each record type the fuzzer handles. A type added to only one of
  // the two lists fails the comparison.
  fuzz::ForEachSaveRecord([&]<class T>() { fuzzed.emplace_back(T::kStoredName); });
  EXPECT_THAT(fuzzed, testing::UnorderedElementsAreArray(BinarySerializer::KnownRecords()));
}

TEST_F(SaveFiles, ANewRecordComesBackWithItsDefaultsAndItsDate) {
  GenericSaveData save;
  EXPECT_FALSE(save.HasQuickTourResetDate());
  // The final 1 is there to be lost: rounding to a coarser unit, or passing through a double,
  // would not bring this number back.
  save.SetQuickTourResetDate(engine::Date(640669824000000001));
  BinarySerializer::Serialize(save, file);

  save = BinarySerializer::Deserialize<GenericSaveData>(file).value();
  EXPECT_EQ(save.QuickTourResetDate().Ticks(), 640669824000000001);
  EXPECT_EQ(save.LastQuickTourFinishPlace(), -1);
  EXPECT_TRUE(save.FinishedChallenges().empty());
}

TEST_F(SaveFiles, AnUnreadableFileOutlivesItsReplacement) {
  EXPECT_THROW(BinarySerializer::Deserialize<GenericSaveData>(file), engine::FileNotFound);
  // The sample has to be longer than 900 bytes, or nothing would be cut off and the read below
  // would not fail.
  const std::string cut = ReadFile(samples / "GenericSave.dat").substr(0, 900);
  engine::WriteFile(file, cut);
  EXPECT_THROW(BinarySerializer::Deserialize<GenericSaveData>(file), engine::DamagedStream);
  BinarySerializer::Serialize(GenericSaveData(), file);
  EXPECT_EQ(ReadFile(file.string() + ".damaged"), cut);
}

}  // namespace
