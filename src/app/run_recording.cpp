/*
 * Ties the journal recorder, the ghost and the bug report to the engine. The object listens for
 * loaded scenes from its constructor to its destructor, so the engine must outlive it, as must the
 * log it refers to.
 */
#include "app/run_recording.h"

#include "level/ghost_runner.h"
#include "platform/engine/engine.h"

namespace mz::app {

RunRecording::RunRecording(platform::Engine& engine, const std::filesystem::path& dataDir, std::string gameVersion,
                           const LogTail& log)
    : engine_(engine),
      dataDir_(dataDir),
      gameVersion_(std::move(gameVersion)),
      log_(log),
      recorder_(engine, dataDir, gameVersion_) {
  // Connected last, when recorder_, which afterLoad() reads, is already built.
  loaded_ = engine_.sceneLoaded().connect([this] { afterLoad(); });
}

RunRecording::~RunRecording() { engine_.sceneLoaded().disconnect(loaded_); }

void RunRecording::afterLoad() {
  if (auto* ghost = engine_.world().findComponent<level::GhostRunner>()) {
    ghost->setTrack(recorder_.bestTrack(engine_.scenes().activeName()));
  }
}

void RunRecording::afterFrame() {
  if (engine_.input().keyPressed(kBugReportKey)) writeReport();
}

std::optional<std::filesystem::path> RunRecording::writeReport() {
  BugReportParts parts;
  parts.journal = recorder_.journalSoFar();
  // The visit being recorded comes first; the newest journal in the data folder stands in when
  // there is none.
  if (!parts.journal) parts.journal = newestJournal(dataDir_);
  parts.log = log_.text();
  parts.version = gameVersion_;
  return writeBugReport(engine_, dataDir_, parts);
}

}  // namespace mz::app
