/*
 * Reads loosely typed members out of client JSON and writes replies as compact text. The readers
 * give a fallback, empty text or false where the member is absent or the value is not an object,
 * so callers need not check first.
 */
#include "server/JsonText.h"

#include <charconv>

namespace server {

int64_t ReadInt(const Json& object, const char* key, int64_t fallback) {
  if (!object.is_object()) return fallback;
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return fallback;
  if (it->is_number_integer()) return it->get<int64_t>();
  if (it->is_number_float()) return static_cast<int64_t>(it->get<double>());
  if (it->is_boolean()) return it->get<bool>() ? 1 : 0;
  if (it->is_string()) {
    auto& text = it->get_ref<const std::string&>();
    int64_t value = 0;
    auto begin = text.data(), end = text.data() + text.size();
    while (begin < end && *begin == ' ') ++begin;
    // Leading digits are enough: " 12abc" gives 12, while "abc" or a number beyond 64 bits gives
    // the fallback.
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec == std::errc() && ptr != begin) return value;
  }
  return fallback;
}

std::string ReadText(const Json& object, const char* key) {
  if (!object.is_object()) return {};
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return {};
  if (it->is_string()) return it->get<std::string>();
  return it->dump();
}

bool ReadFlag(const Json& object, const char* key) {
  if (!object.is_object()) return false;
  auto it = object.find(key);
  if (it == object.end()) return false;
  if (it->is_boolean()) return it->get<bool>();
  return ReadInt(object, key) != 0;
}

std::string ReplyText(const Json& reply) { return reply.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string OkText(const Json& fields) {
  std::string text = ReplyText(fields);
  // An empty object is just the two characters {}; otherwise the field goes in after the brace, so
  // {"a":2} becomes {"result":1,"a":2}.
  if (text.size() <= 2) return R"({"result":1})";
  return text.insert(1, R"("result":1,)");
}

}  // namespace server
