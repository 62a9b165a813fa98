#pragma once

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "shell/popups/popup_core.h"

// Captures the screen into "screenshot.png" in the data folder, and its centred square into "screenshotSquare.png",
// for the platform's share sheet to take.
class ShareScreenshot : public engine::Component {
 public:
  static constexpr auto screenshotName = "screenshot.png";
  static constexpr auto squareName = "screenshotSquare.png";

  static void Describe(engine::Schema<ShareScreenshot>& schema);

  // Does nothing while a share runs. `message` is for the share sheet.
  void Share(const std::string& message, wenz_event callback);
  bool IsProcessing() const { return isProcessing; }

 private:
  void OnDisable() override { isProcessing = false; }

  engine::Routine ShareRoutine(wenz_event callback);

  bool isProcessing = false;
};
