// Script commands of the subsystems, registered on a runner next to its built-in ones.
#pragma once

namespace mz::app {

class ScriptRunner;

// expect text, expect text-glob, expect interactable, expect color, click, press, move, release.
void addUiCommands(ScriptRunner& runner);
// ads fill on|off, ads fail on|off, ads latency SECONDS, ads watch, ads close.
void addAdsCommands(ScriptRunner& runner);
// expect sound [NAME], expect no-sound.
void addSoundCommands(ScriptRunner& runner);

// press, move, release, key down|up|tap, autopilot cell.
void addInputCommands(ScriptRunner& runner);

// autopilot exit [SECONDS]: the pilot plays the level until its level-complete panel shows.
void addPlayCommands(ScriptRunner& runner);

// services online|offline, services latency SECONDS.
void addServicesCommands(ScriptRunner& runner);

// screenshot [--replace] FILE, expect notification shown|pending N, expect web-page, expect share,
// expect not-played NAME.
void addStartSceneCommands(ScriptRunner& runner);

}  // namespace mz::app
