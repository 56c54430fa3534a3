#pragma once

#include "engine/store/Store.h"

namespace Vorlane {

// The device's local preferences, or null while no store exists (a test without a data folder).
inline engine::store::Values* Preferences() {
  return engine::store::Store::Exists() ? &engine::store::Store::Current().preferences() : nullptr;
}

}  // namespace Vorlane
