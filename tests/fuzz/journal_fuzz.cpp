// A replay file from anywhere (a bug report's bundle or a journal of its own) through the readers
// that --replay uses: refused with a reason, or read into a journal whose every value a recorder
// could have written, which written again reads back the same.
#include "app/journal.h"
#include "app/tar_bundle.h"
#include "fuzz/fuzz_target.h"

namespace {

using Kind = mz::platform::Input::Event::Kind;

bool named(Kind kind) { return kind == Kind::Button || kind == Kind::AxisSet || kind == Kind::Call; }

std::vector<uint8_t> writtenAgain(const mz::app::Journal& journal) {
  mz::app::JournalWriter writer;
  writer.begin(journal.start);
  for (const mz::app::JournalFrame& frame : journal.frames) {
    for (const mz::app::JournalEvent& event : frame.events) writer.event(event.event, event.name);
    writer.frame(frame.realSeconds, frame.wallClockJumpMicros);
  }
  for (const mz::level::GhostSample& sample : journal.ghost) writer.ghost(sample);
  return writer.finish(journal.end);
}

}  // namespace

MZ_FUZZ_TARGET(journal) {
  const std::span<const uint8_t> bytes(data, size);
  if (const auto inner = mz::app::tarMember(bytes, "journal.mzr")) {
    mz::fuzz::require(inner->size() <= size, "a member no larger than its archive");
  }
  const mz::app::JournalRead read = mz::app::readJournal(bytes, "");
  mz::fuzz::require(read.journal.has_value() != !read.problem.empty(), "a journal or a reason, never both");
  if (!read.journal) return;
  const mz::app::Journal& journal = *read.journal;
  mz::fuzz::require(!journal.start.level.empty(), "a level");
  for (const mz::app::JournalFrame& frame : journal.frames) {
    mz::fuzz::require(frame.realSeconds >= 0.0f && frame.realSeconds <= 1.0f / 3.0f, "a frame time within the clamp");
    for (const mz::app::JournalEvent& event : frame.events) {
      mz::fuzz::require(named(event.event.kind) != event.name.empty(), "a name exactly where the kind has one");
    }
  }
  const mz::app::JournalRead again = mz::app::readJournal(writtenAgain(journal), "");
  mz::fuzz::require(again.journal && again.journal->frames.size() == journal.frames.size() &&
                        again.journal->end.hash == journal.end.hash &&
                        again.journal->ghost.size() == journal.ghost.size(),
                    "written again, the journal reads back");
}
