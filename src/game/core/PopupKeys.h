/*
 * Gives each popup key a constant, so that code asking for a popup does not repeat the string. The
 * value is what counts in a lookup, not the constant's name, so changing a string means changing
 * whatever is registered under it. The constants are inline, so every source that includes them
 * shares one definition.
 */
#pragma once

#include <string_view>

// The keys under which the interface's popups are fetched: "QuillPopup" and the popup's role.
namespace Vorlane::popup_key {

inline constexpr std::string_view kAccount = "QuillPopupAccount";
inline constexpr std::string_view kAdventureReward = "QuillPopupAdventureReward";
inline constexpr std::string_view kAutoDestroy = "QuillPopupAutoDestroy";
// Here the name and the string differ: the key says "AutoDestroyEnegeyGet". The spelling is part
// of the key, and correcting it in this place alone would break the match.
inline constexpr std::string_view kPrimeCurrencyGet = "QuillPopupAutoDestroyEnegeyGet";
inline constexpr std::string_view kBigConfirm = "QuillPopupBigConfirm";
inline constexpr std::string_view kConfirm = "QuillPopupConfirm";
inline constexpr std::string_view kBuyDress = "QuillPopupBuyDress";
inline constexpr std::string_view kCoupon = "QuillPopupCoupon";
inline constexpr std::string_view kCustomBigConfirm = "QuillPopupCustomBigConfirm";
inline constexpr std::string_view kCustomConfirm = "QuillPopupCustomConfirm";
inline constexpr std::string_view kDevEpisode = "QuillPopupDevEpisode";
inline constexpr std::string_view kGameAbility = "QuillPopupGameAbility";
inline constexpr std::string_view kGameMessage = "QuillPopupGameMessage";
inline constexpr std::string_view kGameMessageNegative = "QuillPopupGameMessageNegative";
inline constexpr std::string_view kIllustAchievement = "QuillPopupIllustAchievement";
inline constexpr std::string_view kKeyItemConfirm = "QuillPopupKeyItemConfirm";
inline constexpr std::string_view kPresentConfirm = "QuillPopupPresentConfirm";
// This key is also the beginning of the next one, as with the one-button pair below, so keys must
// be compared whole and not by prefix.
inline constexpr std::string_view kNotice = "QuillPopupNotice";
inline constexpr std::string_view kNoticeDetail = "QuillPopupNoticeDetail";
inline constexpr std::string_view kOneButton = "QuillPopupOneButton";
inline constexpr std::string_view kOneButtonCallback = "QuillPopupOneButtonCallback";
inline constexpr std::string_view kResourceGet = "QuillPopupResourceGet";
inline constexpr std::string_view kSetting = "QuillPopupSetting";
inline constexpr std::string_view kToBeContinue = "QuillPopupToBeContinue";
inline constexpr std::string_view kUserName = "QuillPopupUserName";

}  // namespace Vorlane::popup_key
