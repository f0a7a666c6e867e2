// Named float and bool parameters of an animator. Absent names read as 0 and false; setting a
// name creates it. Damped setting follows a critically damped spring, so a parameter eases into a
// new target without overshoot whatever the frame rate.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mz::platform {

class AnimParams {
 public:
  float getFloat(std::string_view name) const;
  bool getBool(std::string_view name) const;

  void setFloat(std::string_view name, float value);
  // Moves the parameter towards `value`; `dampTime` is about the time to get most of the way (0.1 s
  // for locomotion), `deltaTime` the time since the last call.
  void setFloat(std::string_view name, float value, float dampTime, float deltaTime);
  void setBool(std::string_view name, bool value);

 private:
  struct FloatParam {
    std::string name;
    float value = 0.0f;
    float velocity = 0.0f;  // of the damped approach
  };
  struct BoolParam {
    std::string name;
    bool value = false;
  };
  FloatParam& floatParam(std::string_view name);

  std::vector<FloatParam> floats_;
  std::vector<BoolParam> bools_;
};

}  // namespace mz::platform
