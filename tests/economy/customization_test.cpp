/*
 * Checks how a car's paints and wheels are kept as text keys and values, in a save file that may
 * be older, damaged or behind the server's records. Customization holds its state statically, so
 * the fixture drops and reloads it to tell memory from disk, and also reads the file directly to
 * see what was really written. The last test needs no game and works on a bare price table.
 */
#include "economy/skins/customization.h"

#include "economy/skins/customization_collection.h"
#include "engine/core/paths.h"
#include "engine/storage/prefs.h"
#include "server/wire_records.h"
#include "shell/persistence/binary_serializer.h"
#include "support/test_game.h"

namespace {

using engine::Prefs;
using testing::ElementsAre;

class Skins : public testing::Test {
 protected:
  static void Reload() {
    Customization::ClearData();
    Customization::LoadOrCreate();
  }
  CustomizationCollection Stored() const { return *BinarySerializer::Deserialize<CustomizationCollection>(file); }

  EmptyGame game;
  // Members are built in order of declaration, so the data path is asked for only once the game
  // exists.
  const std::filesystem::path file = engine::Paths::Data() / "Customizations.dat";
};

TEST_F(Skins, AFreshCarOwnsItsDefaultsAndPurchasesSurviveAReload) {
  // Saving before a load throws, so an empty state cannot replace the player's file.
  EXPECT_THROW(Customization::Save(), engine::Error);
  Customization::LoadOrCreate();
  EXPECT_THAT(Stored().customizations.at(9).keys, ElementsAre("Paint", "Paint|0", "Wheel", "Wheel|5"));

  // " +1 " still reads as 1 despite its blanks and sign, so paint 3 is unlocked. "yes" is no
  // number: it reads as kNoValue and paint 4 stays locked.
  Customization::SetString("car9", "Paint|3", " +1 ");
  Customization::SetString("car9", "Paint|4", "yes");
  Customization::Save();
  Reload();
  EXPECT_THAT(Customization::GetUnlockedPaints(9), ElementsAre(0, 3));
  EXPECT_THAT(Customization::GetUnlockedWheels(9), ElementsAre(5));
  EXPECT_EQ(Customization::GetInt("car9", "Paint|4"), Customization::kNoValue);
  EXPECT_EQ(Customization::GetInt("no car", "Paint"), Customization::kNoValue);
}

TEST_F(Skins, AnOlderFileWithATailKeepsItsCarsAndGainsTheNewOnes) {
  engine::WriteFile(file, engine::ReadFile(engine::Paths::Program() / "fixtures/saves/Customizations.dat") + "tail");
  Customization::LoadOrCreate();
  EXPECT_EQ(Customization::GetInt("car1", "Paint"), 2);
  EXPECT_THAT(Customization::GetUnlockedPaints(1), ElementsAre(0, 2));
  // The load itself has already written the added cars back; no Save is called here.
  EXPECT_EQ(engine::Count(Stored().customizations), Customization::CarCount());
}

TEST_F(Skins, AnUnreadableFileIsKeptAsideAndReplacedByDefaults) {
  const auto bytesOf = [&](std::vector<CustomizationData> cars) {
    BinarySerializer::Serialize(CustomizationCollection{std::move(cars)}, file);
    return engine::ReadFile(file);
  };
  const CustomizationData car{"car0", {"Paint"}, {"2"}};
  // Four kinds of damage: a cut-off file, the same car twice, a key without a value, and a key
  // given twice. The intact entries say paint 2, so reading 0 below proves that the defaults took
  // over.
  for (const std::string& bytes :
       {bytesOf({car}).substr(0, 200), bytesOf({car, car}), bytesOf({{"car0", {"Paint"}, {}}}),
        bytesOf({{"car0", {"Paint", "Paint"}, {"2", "2"}}})}) {
    engine::WriteFile(file, bytes);
    Reload();
    EXPECT_EQ(Customization::GetInt("car0", "Paint"), 0);
    EXPECT_EQ(engine::Count(Stored().customizations), Customization::CarCount());
    EXPECT_EQ(engine::ReadFile(file.string() + ".damaged"), bytes);
    engine::RemoveFile(file.string() + ".damaged");
  }
  EXPECT_TRUE(game.ExpectError("Customizations.dat"));
}

TEST_F(Skins, TheServersCarsAreMergedWithoutLoweringAnything) {
  Customization::LoadOrCreate();
  Prefs::SetInt("Engine3", 7);
  // Car 99 is reported as an error, yet its engine level is stored and car 3 after it is still
  // merged. For car 3 the local engine level 7 beats the server's 4, while control rises to 6.
  Customization::Synchronize({{.car = 99, .engineLevel = 2, .paints = {1}},
                              {.car = 3, .engineLevel = 4, .controlLevel = 6, .paints = {5}, .wheels = {7}}});
  EXPECT_TRUE(game.ExpectError("Error when trying to synchronize car data: "));
  EXPECT_EQ(Prefs::GetInt("Engine99"), 2);
  EXPECT_THAT(Customization::GetUnlockedCars(0), ElementsAre(3, 0));

  const auto records = Customization::GetUnlockedCarsAPI();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(std::tuple(records[0].car, records[0].engineLevel, records[0].controlLevel), std::tuple(3, 7, 6));
  EXPECT_THAT(records[0].paints, ElementsAre(0, 5));
  EXPECT_THAT(records[0].wheels, testing::Contains(7));
}

TEST_F(Skins, EveryCarHasPlainAndSpecialPaintsAndARealDefaultWheel) {
  for (int car = 0; car < Customization::CarCount(); ++car) {
    EXPECT_THAT(Customization::GetPaints(car, false), ElementsAre(0, 1, 2, 3));
    EXPECT_THAT(Customization::GetPaints(car, true), ElementsAre(4, 5, 6, 7));
    EXPECT_EQ(Customization::GetWheelIndex(Customization::GetDefaultWheel(car)),
              Customization::Cars()[car].defaultWheelID);
  }
}

}  // namespace

TEST(SkinTable, StockPricesFollowTheSpecialMark) {
  SkinTable table;
  table.cars.emplace_back().bodies.resize(5);
  table.wheels.resize(1);
  // Marks come before prices, which depend on them: body 3 is plain and costs 200000, body 4 is
  // special and costs 1000000.
  table.MarkSpecialPaints();
  table.SetDefaultPaintPrices();
  table.SetDefaultWheelPrices();
  EXPECT_EQ(table.cars[0].bodies[3].coinPrice, 200000);
  EXPECT_EQ(table.cars[0].bodies[4].coinPrice, 1000000);
  EXPECT_EQ(table.wheels[0].coinPrice, 40000);
}
