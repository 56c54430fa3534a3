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

// The text of a reply as it goes out: compact, with text that is not UTF-8 mended rather than refused.
std::string ReplyText(const Json& reply);
// The text of a successful reply that carries these fields ("result" 1, then the fields in their order),
// written without copying them; fields is an object without a "result" of its own.
std::string OkText(const Json& fields);

}  // namespace server
