#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Json.h"

namespace server {

using Json = engine::Json;

// Readers that forgive what clients send: a number may come as text and a text as a number.
int64_t ReadInt(const Json& object, const char* key, int64_t fallback = 0);
std::string ReadText(const Json& object, const char* key);
bool ReadFlag(const Json& object, const char* key);

}  // namespace server
