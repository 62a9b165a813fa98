/*
 * Registers the tips as an asset and picks one of them at random for the result screen.
 */
#include "race/result/tip_data.h"

#include "engine/content/schema.h"
#include "engine/core/random.h"

ENGINE_ASSET(TipData);

void TipData::Describe(engine::Schema<TipData>& schema) { schema.Field("tips", &TipData::tips); }

const std::string& TipData::GetRandomTip() const { return engine::Random::Pick(tips); }
