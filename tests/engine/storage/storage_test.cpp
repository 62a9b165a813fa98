/*
 * Checks how files, preferences, JSON, encoding and secrets behave on a real disk, above all when
 * something goes wrong. Each test that needs files gets a temporary folder of its own. A rule
 * shared by the preferences and the secrets is that a file found damaged is kept as a numbered
 * copy before anything new takes its place. To prove that data reached the disk, tests load it
 * again or open a second store on the same folder.
 */
#include <gmock/gmock.h>
#include <sys/resource.h>

#include <csignal>

#include "dev/process.h"
#include "engine/storage/crypto.h"
#include "engine/storage/files.h"
#include "engine/storage/json.h"
#include "engine/storage/prefs.h"
#include "engine/storage/secret_store.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// `temporary` must stay above `folder`, since members are initialised in order and the second
// takes its path from the first. The two aliases below only give their tests another suite name.
struct Files : testing::Test {
  dev::TemporaryFolder temporary;
  fs::path folder = temporary.Path();
};
using StoredPrefs = Files;
using Secrets = Files;

TEST_F(Files, AWriteThatFailsHalfWayLeavesTheOldFile) {
  WriteFile(folder / "save", "a long first version");
  // Shorter than the first version, so leftovers of the old text would show in the check below.
  WriteFile(folder / "save", "progress");

  rlimit before{};
  getrlimit(RLIMIT_FSIZE, &before);
  // Files may grow to 100 bytes, so writing 1000 fails part of the way. Just the soft limit is
  // lowered, because a process without privileges could not raise the hard one again.
  const rlimit fullDisk{100, before.rlim_max};
  // The default action of this signal would end the process; ignored, it lets the write return an
  // error instead.
  std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &fullDisk);
  EXPECT_THROW(WriteFile(folder / "save", std::string(1000, 'x')), Error);
  setrlimit(RLIMIT_FSIZE, &before);

  EXPECT_EQ(ReadFile(folder / "save"), "progress");
  // One entry means that the failed write left no partial file beside the old one.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1);
  EXPECT_THROW(ReadFile(folder / "other"), FileNotFound);
}

TEST_F(Files, AFolderHasOneOwnerAtATime) {
  {
    // The lock is held until the end of this block, and it holds even against the same process.
    const FolderLock first(folder / "data");
    EXPECT_THROW(FolderLock(folder / "data"), Error);
  }
  EXPECT_NO_THROW(FolderLock(folder / "data"));
}

TEST_F(Files, EachDamageKeepsACopyAndTheOldestAreNeverReplaced) {
  for (int damage = 1; damage <= kDamagedCopies + 2; ++damage) {
    WriteFile(folder / "save", Format("damage {}", damage));
    SetAside(folder / "save");
  }
  // With five copies allowed, the first four stay as they are and the last place is written again
  // by damage 5, 6 and 7.
  const std::vector<std::string> kept = {"damage 1", "damage 2", "damage 3", "damage 4", "damage 7"};
  for (int number = 0; number < kDamagedCopies; ++number)
    EXPECT_EQ(ReadFile(DamagedCopy(folder / "save", number)), kept.at(number));
  EXPECT_FALSE(FileExists(DamagedCopy(folder / "save", kDamagedCopies)));
  EXPECT_TRUE(IsDamagedCopy(DamagedCopy(folder / "save", 3)) && !IsDamagedCopy(folder / "save"));

  // The second copy of a store of two files is numbered as one, though one of them was missing the first time.
  WriteFile(folder / "store", "first");
  SetAsideTogether({folder / "store", folder / "store.key"});
  WriteFile(folder / "store", "second");
  WriteFile(folder / "store.key", "key");
  SetAsideTogether({folder / "store", folder / "store.key"});
  EXPECT_EQ(ReadFile(DamagedCopy(folder / "store", 1)) + ReadFile(DamagedCopy(folder / "store.key", 1)), "secondkey");
  EXPECT_FALSE(FileExists(DamagedCopy(folder / "store.key")));
}

TEST_F(StoredPrefs, KeepTheirTypesAcrossASave) {
  Prefs::Load(folder / "prefs");
  Prefs::SetString("Coins", "many");
  // A key has one type at a time: setting a number replaces the text, so asking for a text below
  // gives the fallback.
  Prefs::SetInt("Coins", -5);
  Prefs::SetFloat("Best \"time\"", 0.1f);
  Prefs::SetFloat("Whole", 3);
  Prefs::SetString("Name", "Zoë\n");
  Prefs::SetInt("Gone", 1);
  Prefs::SetDate("When", Date(2026, 3, 4, 10, 0, 0));
  Prefs::SetString("Never", "soon");
  Prefs::Save();
  // Deleted after a first save, so the second save must take the key out of the file again.
  Prefs::Delete("Gone");
  Prefs::Save();
  Prefs::SetInt("Unsaved", 1);

  // Loading replaces what is in memory, which is why "Unsaved" is gone.
  Prefs::Load(folder / "prefs");
  EXPECT_EQ(Prefs::GetInt("Coins"), -5);
  EXPECT_EQ(Prefs::GetString("Coins", "not a text"), "not a text");
  EXPECT_EQ(Prefs::GetFloat("Best \"time\""), 0.1f);
  EXPECT_EQ(Prefs::GetFloat("Whole"), 3);
  EXPECT_EQ(Prefs::GetString("Name"), "Zoë\n");
  EXPECT_EQ(Prefs::GetDate("When", Date::Kind::Local), Date(2026, 3, 4, 10, 0, 0));
  EXPECT_EQ(Prefs::GetDate("When", Date::Kind::Local)->GetKind(), Date::Kind::Local);
  EXPECT_FALSE(Prefs::GetDate("Never") || Prefs::GetDate("Nowhere"));
  EXPECT_FALSE(Prefs::Has("Gone") || Prefs::Has("Unsaved"));
}

TEST_F(StoredPrefs, ADamagedFileIsKeptAside) {
  WriteFile(folder / "prefs", R"({"ints":{"Coins":50)");
  Prefs::Load(folder / "prefs");
  // This save overwrites the damaged file, so its text survives only in the copy.
  Prefs::SetInt("Coins", 1);
  Prefs::Save();
  EXPECT_EQ(ReadFile(folder / "prefs.damaged"), R"({"ints":{"Coins":50)");
}

TEST_F(StoredPrefs, AFileOfAnotherShapeIsKeptAsideAndAPartialOneIsRead) {
  const std::string damaged[] = {R"({"a":1})", R"({"data":{"ints":{"Coins":50}}})", R"({"ints":null})", "{}", "[]"};
  // Five damaged shapes fill the five copies in order, 0 to 4.
  for (int number = 0; const std::string& bytes : damaged) {
    WriteFile(folder / "prefs", bytes);
    Prefs::Load(folder / "prefs");
    EXPECT_FALSE(Prefs::Has("Coins")) << bytes;
    EXPECT_EQ(ReadFile(DamagedCopy(folder / "prefs", number++)), bytes);
  }
  WriteFile(folder / "prefs", R"({"texts":{"Name":"Ana"},"later":1})");
  Prefs::Load(folder / "prefs");
  EXPECT_EQ(Prefs::GetString("Name"), "Ana");
  // The last copy is the one that further damage would replace. That it still holds "[]" shows
  // that the partial file was read and not set aside.
  EXPECT_EQ(ReadFile(DamagedCopy(folder / "prefs", kDamagedCopies - 1)), "[]");
}

struct Sample {
  FieldList Fields() { return {{"count", count}, {"time", time}, {"names", names}, {"note", note}}; }
  // Not zero, so that a field missing from the JSON can be told from one that was reset.
  int count = 7;
  float time = 0;
  std::vector<std::string> names;
  std::optional<std::string> note;
};

TEST(Json, ReadsWhatFitsAndRefusesTheRest) {
  // An unknown field is skipped, a missing one keeps its default, and a null in a list of texts
  // becomes an empty text.
  EXPECT_EQ(ToJson(FromJson<Sample>(R"({"other":[{}],"names":["a",null],"time":0.1,"note":null})")),
            R"({"count":7,"time":0.1,"names":["a",""],"note":null})");
  // Among these, 2147483648 is one more than an int holds, 1e60 is beyond a float, and the 200,000
  // brackets would overflow the stack of a parser with no limit on depth.
  for (const std::string& text :
       std::vector<std::string>{"", "null", "[]", "{} x", R"({"count":2147483648})", R"({"count":1.5})",
                                R"({"time":1e60})", R"({"names":"a"})", R"({"note":1})", std::string(200'000, '[')}) {
    EXPECT_THROW(FromJson<Sample>(text), Error) << text.substr(0, 30);
  }
}

TEST(Crypto, Base64AndDigestsMatchTheStandards) {
  EXPECT_EQ(ToBase64(Sha256("abc")), "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0=");
  // Lengths 0 to 4 cover each padding: one byte left over gives two signs, two bytes give one, and
  // three give none.
  for (const char* bytes : {"", "f", "fo", "foo", "foob"}) EXPECT_EQ(FromBase64(ToBase64(bytes)), bytes);
  for (const char* text : {"Zg", "Z===", "Zg==Zg==", "Zm9*", "===="}) EXPECT_THROW(FromBase64(text), Error) << text;
}

TEST_F(Secrets, HidesItsSecretsAndNoticesTampering) {
  SecretStore(folder).Set("password", "open sesame");
  // A second store on the same folder, so the secret has to come from the disk.
  EXPECT_EQ(SecretStore(folder).Get("password"), "open sesame");
  std::string stored = ReadFile(folder / "secrets");
  EXPECT_FALSE(Contains(stored, "sesame"));
  EXPECT_EQ(fs::status(folder / "secrets.key").permissions(), fs::perms::owner_read | fs::perms::owner_write);

  // Flips a single bit, which must be enough for the whole store to count as damaged and give out
  // nothing.
  stored[27] ^= 1;
  WriteFile(folder / "secrets", stored);
  const SecretStore tampered(folder);
  EXPECT_TRUE(tampered.WasDamaged());
  EXPECT_FALSE(tampered.Get("password"));
  EXPECT_EQ(ReadFile(folder / "secrets.damaged"), stored);
}

}  // namespace
}  // namespace engine
