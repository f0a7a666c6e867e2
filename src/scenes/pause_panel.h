// The pause menu of a level: the pause button on the play controls, "PausePannel" with resume,
// restart, settings, help and quit, its "LevelSettingsPannel" and "HelpPannel" sub-panels, the
// restart interstitial and the desktop keys that pause and resume.
#pragma once

namespace mz::scenes {

struct LevelContext;

// Uses the context's settings sub-panel when another builder made one (its controls stay its
// builder's), else makes an empty one and records it; records the pause panel.
void buildPausePanel(LevelContext& context);

}  // namespace mz::scenes
