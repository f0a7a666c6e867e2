/*
 * Runs a scenario script line by line and reports the result as text and an exit code. The
 * constructor fills the command table; run then parses the script, lets findCommand pick a handler
 * by the first one or two words, and calls it with the rest. A handler returns nothing on success
 * or a message, which ends the run as a failure. Handlers let game time pass through runFrames,
 * which adds it up and raises outOfTime_ at the limit; run looks at that flag after each line. The
 * frame rate and the collected log lines carry over from line to line.
 */
#include "app/script_runner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/operation_call.h"
#include "app/script_commands.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"

namespace mz::app {

using platform::SceneObject;

// Takes just these two lower-case words; for "True" or "1" the result is empty and the callers
// answer with their usage text.
std::optional<bool> parseBool(std::string_view word) {
  if (word == "true") return true;
  if (word == "false") return false;
  return std::nullopt;
}

namespace {

std::string describeBool(bool value) { return value ? "true" : "false"; }

// A frame count from a script's number, bounded so that the cast cannot overflow; anything that
// large is far past the game-time budget anyway.
int frameCount(double frames) { return static_cast<int>(std::min(frames, 2e9)); }

}  // namespace

ScriptRunner::ScriptRunner(platform::Engine& engine, FrameRunner runFrames)
    : engine_(engine), runFrames_(std::move(runFrames)) {
  // The sink holds this pointer, so the runner must stay at its address until the destructor
  // removes the sink.
  logSink_ = platform::addLogSink([this](platform::LogLevel, std::string_view line) {
    // The cap bounds memory in a long run. Once 10000 lines are held, new ones are dropped until
    // "expect log" clears the list.
    if (logLines_.size() < 10000) logLines_.emplace_back(line);
  });
  addCoreCommands();
  addPrefCommands();
  addExpectCommands();
  addUiCommands(*this);
  addSoundCommands(*this);
  addAdsCommands(*this);
  addInputCommands(*this);
  addPlayCommands(*this);
  addServicesCommands(*this);
  addStartSceneCommands(*this);
}

ScriptRunner::~ScriptRunner() { platform::removeLogSink(logSink_); }

void ScriptRunner::addCommand(std::string name, bool isExpectation, Handler handler) {
  // A name registered a second time replaces the first handler. Names are one word, or two joined
  // by a single blank, because findCommand looks up nothing longer.
  commands_[std::move(name)] = Command{isExpectation, std::move(handler)};
}

// Tries two words before one: "pref set int lives 3" finds "pref set" and sets argStart to 2,
// while "wait 2" finds no two-word command, falls back to "wait" and sets it to 1. The words must
// not be empty, which parseScript sees to by dropping blank lines; argStart is left alone when
// nothing is found.
const ScriptRunner::Command* ScriptRunner::findCommand(const Words& words, size_t& argStart) const {
  if (words.size() >= 2) {
    auto two = commands_.find(words[0] + " " + words[1]);
    if (two != commands_.end()) {
      argStart = 2;
      return &two->second;
    }
  }
  auto one = commands_.find(words[0]);
  if (one == commands_.end()) return nullptr;
  argStart = 1;
  return &one->second;
}

int ScriptRunner::run(std::string_view scriptText, std::FILE* out) {
  const ParsedScript script = parseScript(scriptText);
  int passed = 0;
  int failed = 0;
  if (script.error) {
    std::fprintf(out, "FAIL %s\n", script.error->c_str());
    failed = 1;
  }
  // The run stops at the first failure. A parse error has already set failed, so not even the
  // lines read before the bad one are run.
  for (size_t i = 0; i < script.lines.size() && failed == 0; ++i) {
    const ScriptLine& line = script.lines[i];
    size_t argStart = 0;
    const Command* command = findCommand(line.words, argStart);
    Outcome outcome;
    if (!command) {
      outcome = "unknown command \"" + line.words[0] + "\"";
    } else {
      const Words args(line.words.begin() + static_cast<long>(argStart), line.words.end());
      outcome = command->handler(args);
    }
    // This replaces the handler's own outcome: runFrames returns nothing, so a handler such as
    // wait reports success even when its frames were refused.
    if (outOfTime_) {
      outcome =
          "a script may run at most " + formatNumber(kMaxScriptSeconds) + " s of game time; this line would go past it";
    }
    if (outcome) {
      std::fprintf(out, "FAIL line %d: %s\n", line.number, outcome->c_str());
      ++failed;
    } else if (command->isExpectation) {
      // command is not null here, since an unknown command sets an outcome. Plain commands are not
      // counted, so a script without expectations ends with "0 passed, 0 failed" and exit code 0.
      ++passed;
    }
  }
  std::fprintf(out, "%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}

void ScriptRunner::runFrames(int frames) {
  const double seconds = frames / fps_;
  // A request that would pass the limit is refused whole, with none of its frames run. The 1e-6
  // absorbs rounding in the sum, so a script that ends exactly on the limit still passes. Once the
  // flag is set, later calls return here too, so a handler that keeps asking gets no more frames.
  if (outOfTime_ || secondsRun_ + seconds > kMaxScriptSeconds + 1e-6) {
    outOfTime_ = true;
    engine_.requestQuit();
    return;
  }
  secondsRun_ += seconds;
  // Each frame has the fixed length 1 / fps_, so the game time passed does not depend on how fast
  // the machine is: 100 frames at 50 fps are 2 s.
  runFrames_(frames, 1.0 / fps_);
}

SceneObject* ScriptRunner::resolvePath(std::string_view path) const { return resolveScenePath(engine_.world(), path); }

void ScriptRunner::addCoreCommands() {
  addCommand("seed", false, [this](const Words& a) -> Outcome {
    if (a.size() != 1) return "usage: seed N";
    const auto n = parseNumber(a[0]);
    if (!n || *n < 0) return "seed takes a whole number";
    engine_.random().setSeed(static_cast<uint64_t>(*n));
    return std::nullopt;
  });
  addCommand("clock", false, [this](const Words& a) -> Outcome {
    if (a.size() != 1) return "usage: clock YYYY-MM-DDTHH:MM:SS | clock +SECONDS";
    if (a[0].starts_with("+")) {
      // The + only marks the relative form and is cut off before parsing, so "+90" moves the clock
      // on by 90 s and "+-5" is refused as negative.
      const auto seconds = parseNumber(std::string_view(a[0]).substr(1));
      if (!seconds || *seconds < 0) return "clock + takes a number of seconds";
      engine_.clock().makeVirtual();
      engine_.clock().advance(*seconds);
      return std::nullopt;
    }
    const auto time = platform::parseLocalTime(a[0]);
    if (!time) return "clock takes a local time YYYY-MM-DDTHH:MM:SS, found \"" + a[0] + "\"";
    engine_.clock().set(*time);
    return std::nullopt;
  });
  addCommand("load", false, [this](const Words& a) -> Outcome {
    if (a.size() != 1) return "usage: load SCENE";
    if (!engine_.scenes().load(a[0])) return "no scene \"" + a[0] + "\" in the build list";
    runFrames(2);  // the load happens at the end of the first frame, start-up steps in the second
    return std::nullopt;
  });
  addCommand("frames", false, [this](const Words& a) -> Outcome {
    const auto n = a.size() == 1 ? parseNumber(a[0]) : std::nullopt;
    if (!n || *n < 0) return "usage: frames N";
    runFrames(frameCount(*n));
    return std::nullopt;
  });
  addCommand("wait", false, [this](const Words& a) -> Outcome {
    const auto seconds = a.size() == 1 ? parseNumber(a[0]) : std::nullopt;
    if (!seconds || *seconds < 0) return "usage: wait SECONDS";
    // Rounds up, so a wait is not cut short by a part of a frame: 0.51 s at 60 fps is 30.6 and
    // runs 31 frames. Taking off 1e-6 first keeps a product that rounding left just above 3 from
    // becoming 4.
    runFrames(frameCount(std::ceil(*seconds * fps_ - 1e-6)));
    return std::nullopt;
  });
  addCommand("fps", false, [this](const Words& a) -> Outcome {
    const auto n = a.size() == 1 ? parseNumber(a[0]) : std::nullopt;
    // The lower bound keeps the divisions by fps_ in runFrames sound. A change affects later
    // frames only; time already run is held in seconds and stays as counted.
    if (!n || *n < 1 || *n > 1000) return "usage: fps N (1 to 1000)";
    fps_ = *n;
    return std::nullopt;
  });
  addCommand("call", false, [this](const Words& a) -> Outcome {
    // An optional path, known by its leading //, moves the other words up by one: without it the
    // component is a[0] and the operation a[1], with it they are a[1] and a[2].
    const size_t i = !a.empty() && a[0].starts_with("//") ? 1 : 0;
    if (a.size() < i + 2 || a.size() > i + 3) return "usage: call [PATH] COMPONENT OPERATION [NUMBER]";
    // Stays empty when the script gives no number, so the call can tell that from a given 0.
    std::optional<float> value;
    if (a.size() == i + 3) {
      const auto n = parseNumber(a[i + 2]);
      if (!n) return "the value of call must be a number, found \"" + a[i + 2] + "\"";
      value = static_cast<float>(*n);
    }
    return callOperation(engine_, i == 1 ? a[0] : std::string(), a[i], a[i + 1], value);
  });
  addCommand("app", false, [this](const Words& a) -> Outcome {
    if (a.size() != 1) return "usage: app pause|resume|focus-lost|focus-gained";
    if (a[0] == "pause") {
      // The two reports have opposite senses: true means paused here, but focused for
      // reportAppFocus.
      engine_.reportAppPause(true);
    } else if (a[0] == "resume") {
      engine_.reportAppPause(false);
    } else if (a[0] == "focus-lost") {
      engine_.reportAppFocus(false);
    } else if (a[0] == "focus-gained") {
      engine_.reportAppFocus(true);
    } else {
      return "usage: app pause|resume|focus-lost|focus-gained";
    }
    return std::nullopt;
  });
}

void ScriptRunner::addPrefCommands() {
  addCommand("pref set", false, [this](const Words& a) -> Outcome {
    if (a.size() != 3) return "usage: pref set int|float|string KEY VALUE";
    platform::PrefStore& prefs = engine_.prefs();
    // Strings are stored before any number is parsed, so a value such as "007" or "abc" is kept as
    // written.
    if (a[0] == "string") {
      prefs.setString(a[1], a[2]);
      return std::nullopt;
    }
    const auto n = parseNumber(a[2]);
    if (!n) return "pref set " + a[0] + " needs a number, found \"" + a[2] + "\"";
    if (a[0] == "int") {
      // Both tests must come before the cast, which is undefined for a double outside the int32_t
      // range. 2.5 fails the first and 3000000000 the second.
      if (*n != std::floor(*n) || std::fabs(*n) > 2147483647.0) return "pref set int needs a 32-bit whole number";
      prefs.setInt(a[1], static_cast<int32_t>(*n));
    } else if (a[0] == "float") {
      prefs.setFloat(a[1], static_cast<float>(*n));
    } else {
      return "usage: pref set int|float|string KEY VALUE";
    }
    return std::nullopt;
  });
  addCommand("pref expect", true, [this](const Words& a) -> Outcome {
    if (a.size() != 3) return "usage: pref expect int|float|string KEY VALUE";
    platform::PrefStore& prefs = engine_.prefs();
    // The sign is split off for strings as well: "!=abc" works, but an ordering such as ">5" does
    // not hold for a string, whatever is stored.
    const Comparison expected = parseComparison(a[2]);
    if (a[0] == "string") {
      const std::string actual = prefs.getString(a[1]);
      if (expected.holdsFor(actual)) return std::nullopt;
      return "expected string " + a[1] + " " + a[2] + ", found \"" + actual + "\"";
    }
    double actual = 0.0;
    double tolerance = 0.0;
    if (a[0] == "int") {
      actual = prefs.getInt(a[1]);
    } else if (a[0] == "float") {
      actual = prefs.getFloat(a[1]);
      // A float read back as double is rarely the decimal the script wrote: 0.1 comes back as
      // about 0.1000000015. Whole numbers need no such margin and keep 0.
      tolerance = 1e-4;
    } else {
      return "usage: pref expect int|float|string KEY VALUE";
    }
    // holdsFor would also fail on such an operand, but the message would then blame the stored
    // value instead of the script.
    if (!parseNumber(expected.operand)) return "pref expect " + a[0] + " needs a number, found \"" + a[2] + "\"";
    if (expected.holdsFor(actual, tolerance)) return std::nullopt;
    return "expected " + a[0] + " " + a[1] + " " + a[2] + ", found " +
           (prefs.hasKey(a[1]) ? formatNumber(actual) : "no such key");
  });
  addCommand("pref expect-absent", true, [this](const Words& a) -> Outcome {
    if (a.size() != 1) return "usage: pref expect-absent KEY";
    if (!engine_.prefs().hasKey(a[0])) return std::nullopt;
    return "expected no key " + a[0] + ", but it exists";
  });
}

void ScriptRunner::addExpectCommands() {
  // Makes the handler for a true|false check on an object. read is a plain function pointer, so
  // the lambdas passed in cannot capture anything; what is kept as a pointer and must be a text
  // that lasts, such as a literal.
  auto flagCheck = [this](const char* what, bool (*read)(const SceneObject&)) {
    return [this, what, read](const Words& a) -> Outcome {
      const auto expected = a.size() == 2 ? parseBool(a[1]) : std::nullopt;
      if (!expected) return std::string("usage: expect ") + what + " PATH true|false";
      const SceneObject* object = resolvePath(a[0]);
      if (!object) return "no object at " + a[0];
      const bool actual = read(*object);
      if (actual == *expected) return std::nullopt;
      return std::string("expected ") + what + " " + a[0] + " " + describeBool(*expected) + ", found " +
             describeBool(actual);
    };
  };
  addCommand("expect active", true, flagCheck("active", [](const SceneObject& o) { return o.activeSelf(); }));
  addCommand("expect shown", true, flagCheck("shown", [](const SceneObject& o) { return o.isShown(); }));
  addCommand("expect scene", true, [this](const Words& a) -> Outcome {
    if (a.size() != 1) return "usage: expect scene NAME";
    const std::string& actual = engine_.scenes().activeName();
    if (actual == a[0]) return std::nullopt;
    return "expected scene " + a[0] + ", found " + (actual.empty() ? "none" : actual);
  });
  addCommand("expect timescale", true, [this](const Words& a) -> Outcome {
    if (a.size() != 1) return "usage: expect timescale X";
    const Comparison expected = parseComparison(a[0]);
    const double actual = engine_.time().timeScale();
    if (!parseNumber(expected.operand)) return "expect timescale needs a number";
    // Accepts the comparison signs, so "expect timescale <1" checks for any slowdown; a plain
    // number matches within 1e-6.
    if (expected.holdsFor(actual, 1e-6)) return std::nullopt;
    return "expected time scale " + a[0] + ", found " + formatNumber(actual);
  });
  addCommand("expect position", true, [this](const Words& a) -> Outcome {
    if (a.size() != 5) return "usage: expect position PATH X Y Z TOLERANCE";
    double v[4];
    for (int i = 0; i < 4; ++i) {
      const auto n = parseNumber(a[static_cast<size_t>(i) + 1]);
      if (!n) return "expect position needs numbers, found \"" + a[static_cast<size_t>(i) + 1] + "\"";
      // v[0] to v[2] are the wanted point and v[3] is the tolerance.
      v[i] = *n;
    }
    const SceneObject* object = resolvePath(a[0]);
    if (!object) return "no object at " + a[0];
    const glm::vec3 p = object->worldPosition();
    // The tolerance is a radius, not a limit for each axis: 0.8 off in both x and z is a distance
    // of about 1.13 and fails a tolerance of 1.
    const double distance =
        std::sqrt((p.x - v[0]) * (p.x - v[0]) + (p.y - v[1]) * (p.y - v[1]) + (p.z - v[2]) * (p.z - v[2]));
    if (distance <= v[3]) return std::nullopt;
    return "expected " + a[0] + " within " + a[4] + " of (" + a[1] + ", " + a[2] + ", " + a[3] + "), found (" +
           formatNumber(p.x) + ", " + formatNumber(p.y) + ", " + formatNumber(p.z) + ")";
  });
  addCommand("expect log", true, [this](const Words& a) -> Outcome {
    if (a.size() != 1) return "usage: expect log \"TEXT\"";
    bool found = false;
    for (const std::string& line : logLines_) found = found || line.find(a[0]) != std::string::npos;
    // Cleared whether or not the text was found, so the next check sees only later lines. Two
    // texts logged together therefore cannot be checked by two "expect log" lines in a row.
    logLines_.clear();
    if (found) return std::nullopt;
    return "expected a log line containing \"" + a[0] + "\", found none";
  });
}

}  // namespace mz::app
