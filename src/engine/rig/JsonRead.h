/*
 * Checks a JSON value's kind and range before converting it, so a caller gets a usable value or an
 * exception. Each reader takes the caller's description of the place and hands it to Fail, which
 * throws Error with it in the message.
 */
#pragma once

#include <cmath>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "engine/core/Json.h"

// Strict reading of the model and motion files: every wrong type or missing key stops the load with
// a message that says where.
namespace engine::rig::json {

struct Error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

template <class... A>
[[noreturn]] void Fail(fmt::format_string<A...> format, A&&... args) {
  throw Error(fmt::format(format, std::forward<A>(args)...));
}

// The result refers into the object, which must outlive it.
inline const Json& Field(const Json& object, const char* key, const std::string& where) {
  if (!object.is_object()) Fail("{} must be an object", where);
  auto it = object.find(key);
  if (it == object.end()) Fail("{} lacks \"{}\"", where, key);
  return *it;
}

inline float Float(const Json& value, const std::string& where) {
  if (!value.is_number()) Fail("{} must be a number", where);
  // Checked as a double before narrowing; 1e7 itself still passes.
  double v = value.get<double>();
  if (!std::isfinite(v) || std::abs(v) > 1e7) Fail("{} is out of range", where);
  return static_cast<float>(v);
}

inline int Index(const Json& value, const std::string& where) {
  // The shift binds before the comparison, so 16777216 is the largest index accepted, which fits
  // an int.
  if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > 1 << 24)
    Fail("{} must be a whole number from 0", where);
  return static_cast<int>(value.get<long long>());
}

inline std::string Text(const Json& value, const std::string& where) {
  if (!value.is_string()) Fail("{} must be a text", where);
  return value.get<std::string>();
}

}  // namespace engine::rig::json
