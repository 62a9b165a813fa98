/*
 * Keeps one instance across scenes, which saves the preferences when focus is lost; any further
 * one destroys itself.
 */
#include "shell/persistence/save_player_prefs.h"

#include "engine/content/schema.h"
#include "engine/storage/prefs.h"

ENGINE_COMPONENT(SavePlayerPrefs);

void SavePlayerPrefs::OnCreate() {
  if (instance) return Owner().Destroy();
  instance = this;
  Owner().KeepAcrossScenes();
}

void SavePlayerPrefs::OnFocus(bool focused) {
  if (!focused) engine::Prefs::Save();
}
