/*
 * Stores the paid flag in the prefs as 1 or 0; a missing key reads as unpaid.
 */
#include "shell/services/social_mark_v2.h"

#include "engine/storage/prefs.h"

bool social_mark_v2::is_reward() const { return engine::Prefs::GetInt(TAG_NAME_FIELD(), 0) == 1; }

void social_mark_v2::set_is_reward(bool rewarded) const { engine::Prefs::SetInt(TAG_NAME_FIELD(), rewarded ? 1 : 0); }
