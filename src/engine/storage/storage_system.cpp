#include "engine/core/paths.h"
#include "engine/scene/system.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"

namespace engine {
namespace {

// Holds the data folder, and keeps the preferences in step with their file.
class StorageSystem : public System {
 public:
  StorageSystem() : lock(Paths::Data()) { Prefs::Load(Paths::Data() / "prefs.json"); }
  ~StorageSystem() override { Prefs::Save(); }

  void FocusChanged(bool focused) override {
    if (!focused) Prefs::Save();
  }

 private:
  FolderLock lock;
};

ENGINE_SYSTEM(StorageSystem, Storage);

}  // namespace
}  // namespace engine
