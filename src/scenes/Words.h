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
// The story's menu, back log and choice hint.
inline constexpr std::string_view kSkip = "ui.skip";
inline constexpr std::string_view kAuto = "ui.auto";
inline constexpr std::string_view kBackLog = "ui.backLog";
inline constexpr std::string_view kMusic = "ui.music";
inline constexpr std::string_view kVoice = "ui.voice";
inline constexpr std::string_view kStartOver = "ui.startOver";
inline constexpr std::string_view kLeave = "ui.leave";
inline constexpr std::string_view kLogEmpty = "ui.logEmpty";
inline constexpr std::string_view kChoiceHint = "ui.choiceHint";

bool IsWord(std::string_view id);
// The word in the language (upper-case code); English for a language it lacks.
std::string Word(std::string_view id, std::string_view language);

}  // namespace Vorlane::words
