#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string_view>

namespace Vorlane {

class IRowAction;
class ScriptRow;

// The template vocabulary: which template name makes which command. Names are compared exactly; a
// template outside the vocabulary makes no command. The command classes register their makers.
class RowActionFactory {
 public:
  using Maker = std::function<std::unique_ptr<IRowAction>(ScriptRow& row)>;

  // The 42 template names of the vocabulary.
  static std::span<const std::string_view> Templates();
  static bool IsTemplate(std::string_view template_);
  // Sets the maker of a template of the vocabulary; false for any other name.
  static bool Register(std::string_view template_, Maker maker);
  // The maker that a template has now (none outside the vocabulary), so that a new one can wrap it.
  static Maker MakerOf(std::string_view template_);
  // The row's command, or none. The command classes register before the first maker is set or used, so a
  // maker set later replaces theirs.
  static std::unique_ptr<IRowAction> Create(ScriptRow& row);
};

// Registers every command class's makers; each group of commands adds its own line.
void RegisterRowActions();

}  // namespace Vorlane
