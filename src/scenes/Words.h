/*
 * Gives the interface's fixed words compile-time ids and declares the two functions that work on
 * them. Callers pass a constant, not display text, to Word together with a language code and get
 * the wording back as a std::string of their own. IsWord takes an id alone, so code holding an id
 * of unknown origin can ask about it without choosing a language. The constants hold no wording
 * and no state, so a change of language means calling Word again, while the ids stay the same.
 */
#pragma once

#include <string>
#include <string_view>

// The few words that the interface's own buttons and headings carry in every language. Text ids of the
// server's table are looked up there; an id of this table starts with "ui.".
namespace Vorlane::words {

// The id follows from the constant's name: drop the k, make the next letter lower-case and put
// "ui." in front, so kToBeContinued gives "ui.toBeContinued". Keeping to this also keeps the ids
// distinct, since two constants of one name would not compile. A misspelled constant name stops
// the build, but a misspelled string here still compiles. The views point at string literals,
// which live as long as the program, so a view may be kept without copying its characters.
inline constexpr std::string_view kOk = "ui.ok";
inline constexpr std::string_view kYes = "ui.yes";
inline constexpr std::string_view kNo = "ui.no";
inline constexpr std::string_view kRetry = "ui.retry";
inline constexpr std::string_view kNewIllustration = "ui.newIllustration";
// Differs from kReceive, "ui.receive", only by its last letter; the compiler accepts either one in
// the other's place.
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
// A separate id from kRestartStory and kStartAgain, despite the similar names: changing the string
// here leaves the other two as they are.
inline constexpr std::string_view kStartOver = "ui.startOver";
inline constexpr std::string_view kLeave = "ui.leave";
inline constexpr std::string_view kLogEmpty = "ui.logEmpty";
inline constexpr std::string_view kChoiceHint = "ui.choiceHint";

// The lobby's own words.
inline constexpr std::string_view kHome = "ui.home";
inline constexpr std::string_view kStory = "ui.story";
inline constexpr std::string_view kTalk = "ui.talk";
inline constexpr std::string_view kMore = "ui.more";
inline constexpr std::string_view kRead = "ui.read";
inline constexpr std::string_view kEpisodes = "ui.episodes";
inline constexpr std::string_view kFree = "ui.free";
inline constexpr std::string_view kSettings = "ui.settings";
inline constexpr std::string_view kNotices = "ui.notices";
inline constexpr std::string_view kCoupon = "ui.coupon";
// The id of kCoupon, "ui.coupon", is the beginning of this one, so the two are told apart only
// when whole ids are compared.
inline constexpr std::string_view kCouponCode = "ui.couponCode";
inline constexpr std::string_view kAccount = "ui.account";
inline constexpr std::string_view kLanguage = "ui.language";
inline constexpr std::string_view kOn = "ui.on";
inline constexpr std::string_view kOff = "ui.off";
inline constexpr std::string_view kFeedback = "ui.feedback";
inline constexpr std::string_view kPrivacy = "ui.privacy";
inline constexpr std::string_view kTerms = "ui.terms";
inline constexpr std::string_view kCopyright = "ui.copyright";
inline constexpr std::string_view kCredits = "ui.credits";
inline constexpr std::string_view kRestartStory = "ui.restartStory";
inline constexpr std::string_view kDeleteAccount = "ui.deleteAccount";
inline constexpr std::string_view kCopy = "ui.copy";
inline constexpr std::string_view kName = "ui.name";
inline constexpr std::string_view kChange = "ui.change";
inline constexpr std::string_view kLinkGoogle = "ui.linkGoogle";
inline constexpr std::string_view kLinkApple = "ui.linkApple";
inline constexpr std::string_view kLinkInfo = "ui.linkInfo";
inline constexpr std::string_view kOpenLink = "ui.openLink";
inline constexpr std::string_view kChangeCharacter = "ui.changeCharacter";
inline constexpr std::string_view kGifts = "ui.gifts";
inline constexpr std::string_view kShop = "ui.shop";
inline constexpr std::string_view kTapToTalk = "ui.tapToTalk";
inline constexpr std::string_view kSubmit = "ui.submit";
// The mailbox and the rewards.
inline constexpr std::string_view kMail = "ui.mail";
inline constexpr std::string_view kNoMail = "ui.noMail";
inline constexpr std::string_view kReceive = "ui.receive";
inline constexpr std::string_view kReceiveAll = "ui.receiveAll";
inline constexpr std::string_view kWatchAd = "ui.watchAd";
inline constexpr std::string_view kRewards = "ui.rewards";
inline constexpr std::string_view kClaim = "ui.claim";
inline constexpr std::string_view kNextReward = "ui.nextReward";
inline constexpr std::string_view kTimerRewards = "ui.timerRewards";
inline constexpr std::string_view kAdRewards = "ui.adRewards";
inline constexpr std::string_view kWaitingStars = "ui.waitingStars";
inline constexpr std::string_view kNewDayRewards = "ui.newDayRewards";
inline constexpr std::string_view kAdStartsIn = "ui.adStartsIn";
// The stand-in ads.
inline constexpr std::string_view kAdInterstitial = "ui.adInterstitial";
inline constexpr std::string_view kAdRewarded = "ui.adRewarded";
inline constexpr std::string_view kAdPlaceholderNote = "ui.adPlaceholderNote";
inline constexpr std::string_view kAdRewardHint = "ui.adRewardHint";
inline constexpr std::string_view kAdBannerNote = "ui.adBannerNote";
inline constexpr std::string_view kAdConsentTitle = "ui.adConsentTitle";
inline constexpr std::string_view kAdConsentNote = "ui.adConsentNote";
// The shop.
inline constexpr std::string_view kPackages = "ui.packages";
// One letter away from kStart: "ui.stars" here, "ui.start" there.
inline constexpr std::string_view kStars = "ui.stars";
inline constexpr std::string_view kSoldOut = "ui.soldOut";
inline constexpr std::string_view kNoProducts = "ui.noProducts";
// The items.
inline constexpr std::string_view kNoItems = "ui.noItems";
inline constexpr std::string_view kSpecialStory = "ui.specialStory";
// The story packs.
inline constexpr std::string_view kStoryPacks = "ui.storyPacks";
inline constexpr std::string_view kNoPacks = "ui.noPacks";
inline constexpr std::string_view kNotOffered = "ui.notOffered";
inline constexpr std::string_view kStartAgain = "ui.startAgain";

// The words of the gallery, the wardrobe and the character data view.
inline constexpr std::string_view kGallery = "ui.gallery";
inline constexpr std::string_view kMemories = "ui.memories";
inline constexpr std::string_view kEndings = "ui.endings";
inline constexpr std::string_view kSideStories = "ui.sideStories";
inline constexpr std::string_view kStart = "ui.start";
// Also the first seven characters of "ui.packages", the id of kPackages. A comparison that stopped
// at the shorter id's length would take one for the other.
inline constexpr std::string_view kPack = "ui.pack";
inline constexpr std::string_view kNothingYet = "ui.nothingYet";
inline constexpr std::string_view kWardrobe = "ui.wardrobe";
inline constexpr std::string_view kSetMain = "ui.setMain";
inline constexpr std::string_view kMainCharacter = "ui.mainCharacter";
inline constexpr std::string_view kBuy = "ui.buy";
inline constexpr std::string_view kCharacter = "ui.character";
inline constexpr std::string_view kAge = "ui.age";
inline constexpr std::string_view kHeight = "ui.height";
inline constexpr std::string_view kBirthday = "ui.birthday";
inline constexpr std::string_view kCostumeBonus = "ui.costumeBonus";
inline constexpr std::string_view kCompleteStory = "ui.completeStory";

// The id is a view, so a constant from above, a literal or a std::string can be passed without
// copying its characters; the characters need to stay alive only as long as the call uses them. By
// the prefix rule of this table, an id such as "ok" is not one of its ids, while "ui.ok" is.
bool IsWord(std::string_view id);
// The word in the language (upper-case code); English for a language it lacks.
std::string Word(std::string_view id, std::string_view language);

}  // namespace Vorlane::words
