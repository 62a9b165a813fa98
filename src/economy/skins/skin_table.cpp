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

const SkinTable& SkinTable::Get() { return *engine::Assets::Load<SkinTable>("Skins"); }
