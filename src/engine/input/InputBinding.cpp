/*
 * Parses a binding path such as "<Device>/control" into a device and a numeric control code. The
 * text is split at ">/", the device is looked up in a fixed table, and that device decides how the
 * control part is read. A failure at any of these steps throws a ContentError that quotes the
 * path.
 */
#include "engine/input/InputBinding.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/content/ContentError.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touchscreen.h"

namespace Engine {
namespace {

// tolower needs a value in unsigned char range, hence the casts; a plain char may be negative.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Uses the enum's reflected entries as the list of control names, so a new entry there can be
// bound without a change here. code is left alone when nothing matches.
template <ReflectedEnum E>
bool FindControl(std::string_view name, int32_t& code) {
  for (const EnumEntry& e : EnumTraits<E>::Entries) {
    if (SameIgnoringCase(name, e.name)) {
      code = e.value;
      return true;
    }
  }
  return false;
}

struct DeviceName {
  const char* name;
  InputDevice device;
};
constexpr DeviceName Devices[] = {{"Keyboard", InputDevice::Keyboard},
                                  {"Mouse", InputDevice::Mouse},
                                  {"Touchscreen", InputDevice::Touchscreen},
                                  {"Pen", InputDevice::Pen},
                                  {"XRController", InputDevice::XRController}};

// Unlike key and button names, device names must match in letter case.
bool FindDevice(std::string_view name, InputDevice& device) {
  for (const DeviceName& d : Devices) {
    if (name == d.name) {
      device = d.device;
      return true;
    }
  }
  return false;
}

bool ParseControl(InputDevice device, std::string_view control, int32_t& code) {
  switch (device) {
    case InputDevice::Keyboard: return FindControl<Key>(control, code);
    case InputDevice::Mouse: return FindControl<MouseButton>(control, code);
    case InputDevice::Touchscreen:
      code = static_cast<int32_t>(TouchControl::PrimaryTap);
      return control == "primaryTouch/tap";
    case InputDevice::Pen:
    case InputDevice::XRController:
      // Any non-empty control name is accepted and gets code 0, so different controls of such a
      // device are not told apart by code.
      code = 0;
      return !control.empty();
  }
  return false;
}

}  // namespace

InputBinding InputBinding::Parse(const std::string& path) {
  std::string_view text = path;
  size_t close = text.find(">/");
  // With '<' in front, close is at least 1, so the length close - 1 below cannot wrap around.
  if (text.empty() || text.front() != '<' || close == std::string_view::npos)
    throw ContentError::At("", "input binding \"" + path + "\"", "expected \"<Device>/control\"");
  InputBinding binding{path, {}};
  // In "<Mouse>/x" close is 6, so the device is the 5 characters from 1 and the control starts at
  // 8.
  std::string_view device = text.substr(1, close - 1);
  if (!FindDevice(device, binding.control.device))
    throw ContentError::At("", "input binding \"" + path + "\"", "unknown device \"" + std::string(device) + "\"");
  std::string_view control = text.substr(close + 2);
  if (!ParseControl(binding.control.device, control, binding.control.code))
    throw ContentError::At("", "input binding \"" + path + "\"", "unknown control \"" + std::string(control) + "\"");
  return binding;
}

}  // namespace Engine
