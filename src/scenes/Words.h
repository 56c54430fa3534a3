#pragma once

#include <string>
#include <string_view>

// The few words that the interface's own buttons and headings carry in every language. Text ids of the
// server's table are looked up there; an id of this table starts with "ui.".
namespace Vorlane::words {

inline constexpr std::string_view kOk = "ui.ok";
inline constexpr std::string_view kYes = "ui.yes";
inline constexpr std::string_view kNo = "ui.no";
inline constexpr std::string_view kRetry = "ui.retry";
inline constexpr std::string_view kNewIllustration = "ui.newIllustration";
inline constexpr std::string_view kReceived = "ui.received";
inline constexpr std::string_view kNextEpisode = "ui.nextEpisode";
inline constexpr std::string_view kReadAgain = "ui.readAgain";
inline constexpr std::string_view kLobby = "ui.lobby";
inline constexpr std::string_view kToBeContinued = "ui.toBeContinued";
inline constexpr std::string_view kEpisodeLoadingFailed = "ui.episodeLoadingFailed";
inline constexpr std::string_view kNewMessage = "ui.newMessage";

bool IsWord(std::string_view id);
// The word in the language (upper-case code); English for a language it lacks.
std::string Word(std::string_view id, std::string_view language);

}  // namespace Vorlane::words
