/*
 * Describes how cars, paints and wheels are laid out in the skin asset, keeps the one table that
 * the game reads, and fills in stock values for authoring.
 */
#include "economy/skins/skin_table.h"

#include "engine/content/schema.h"

ENGINE_ASSET(SkinTable);

void CarData::PaintAndColor::Describe(engine::Schema<PaintAndColor>& schema) {
  schema.Field("paint", &PaintAndColor::paint)
      .Field("color", &PaintAndColor::color)
      .Optional("coinPrice", &PaintAndColor::coinPrice)
      .Optional("isSpecial", &PaintAndColor::isSpecial);
}

void CarData::Describe(engine::Schema<CarData>& schema) {
  schema.Field("carName", &CarData::carName)
      .Field("displayName", &CarData::displayName)
      .Field("tier", &CarData::tier)
      .Optional("defaultPaintID", &CarData::defaultPaintID)
      .Optional("defaultWheelID", &CarData::defaultWheelID)
      .Optional("previewScale", &CarData::previewScale)
      .Field("bodies", &CarData::bodies);
}

void WheelData::Describe(engine::Schema<WheelData>& schema) {
  schema.Field("wheel", &WheelData::wheel).Optional("coinPrice", &WheelData::coinPrice);
}

void SkinTable::Describe(engine::Schema<SkinTable>& schema) {
  schema.Field("cars", &SkinTable::cars).Field("wheels", &SkinTable::wheels);
}

// Read every frame by the garage: the asset is looked up by its path only when the one kept has gone.
const SkinTable& SkinTable::Get() {
  // One Ref shared by all callers. Once it has emptied, the next call loads the table again, so a
  // reference from an earlier call may be out of date.
  static engine::Ref<SkinTable> table;
  if (!table) table = engine::Assets::Load<SkinTable>("Skins");
  return *table;
}

// Goes by position: paints 0 to 3 are plain and the rest special, so a car with six paints gets
// two special ones.
void SkinTable::MarkSpecialPaints() {
  constexpr size_t kPlainPaints = 4;
  for (CarData& car : cars) {
    for (size_t paint = 0; paint < car.bodies.size(); ++paint) car.bodies[paint].isSpecial = paint >= kPlainPaints;
  }
}

// Reads isSpecial, so MarkSpecialPaints has to run first; six paints then cost 200000 four times
// and 1000000 twice.
void SkinTable::SetDefaultPaintPrices() {
  for (CarData& car : cars) {
    for (CarData::PaintAndColor& paint : car.bodies) paint.coinPrice = paint.isSpecial ? 1000000 : 200000;
  }
}

void SkinTable::SetDefaultWheelPrices() {
  for (WheelData& wheel : wheels) wheel.coinPrice = 40000;
}
