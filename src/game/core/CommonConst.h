/*
 * Gathers the fixed strings, offsets and colours that other code uses as JSON keys, scene names,
 * storage keys and drawing values. All members are static compile-time constants, so they are used
 * through the struct's name and no object is needed. The strings are views of literals, which live
 * as long as the program. A key works only while it equals, letter for letter, the text used by
 * the server, scene or stored data it refers to.
 */
#pragma once

#include <string_view>

#include <glm/glm.hpp>

namespace Vorlane {

// The shared vocabulary of the servers' JSON, the scenes and the stored keys.
struct CommonConst {
  // --- request envelope
  static constexpr std::string_view CLIENT_URL = "client/";
  // CentralControl::Initialize writes the same key as a literal, so a change here does not reach
  // that request.
  static constexpr std::string_view FUNC = "func";
  static constexpr std::string_view COL_USERKEY = "userkey";
  static constexpr std::string_view COL_CULTURE = "current_culture";

  // --- common JSON columns
  static constexpr std::string_view COL_PROJECT_ID = "project_id";
  static constexpr std::string_view COL_EPISODE_ID = "episode_id";
  static constexpr std::string_view COL_EPISODE_TYPE = "episode_type";
  static constexpr std::string_view COL_EPISODE_NO = "episode_no";
  static constexpr std::string_view COL_CHAPTER = "chapter";
  static constexpr std::string_view COL_ENDING = "ending";
  // Singular, unlike NODE_SIDE, which is "sides"; the two look up different keys.
  static constexpr std::string_view COL_SIDE = "side";
  static constexpr std::string_view COL_TITLE = "title";
  static constexpr std::string_view COL_NOTICE = "notice";
  static constexpr std::string_view COL_PURCHASE_TYPE = "purchase_type";
  // An ordinary four-letter text, not an empty one, so a test for an empty string does not catch
  // it.
  static constexpr std::string_view NONE = "none";
  static constexpr std::string_view COL_FILE_URL = "file_url";
  static constexpr std::string_view COL_FILE_KEY = "file_key";
  static constexpr std::string_view MOTION_NAME = "motion_name";
  static constexpr std::string_view COL_PUBLIC_NAME = "public_name";
  static constexpr std::string_view COL_IMAGE_NAME = "image_name";
  static constexpr std::string_view COL_IMAGE_URL = "image_url";
  static constexpr std::string_view COL_IMAGE_KEY = "image_key";
  static constexpr std::string_view COL_GAME_SCALE = "game_scale";
  static constexpr std::string_view COL_OFFSET_X = "offset_x";
  static constexpr std::string_view COL_OFFSET_Y = "offset_y";
  // The three lobby keys are the three above with "lobby_" in front, so a lobby placement can sit
  // beside the game placement in one JSON object.
  static constexpr std::string_view COL_LOBBY_GAME_SCALE = "lobby_game_scale";
  static constexpr std::string_view COL_LOBBY_OFFSET_X = "lobby_offset_x";
  static constexpr std::string_view COL_LOBBY_OFFSET_Y = "lobby_offset_y";
  static constexpr std::string_view ILLUST_TYPE = "illust_type";
  static constexpr std::string_view ILLUST_OPEN = "illust_open";
  static constexpr std::string_view SOUND_NAME = "sound_name";
  static constexpr std::string_view SOUND_URL = "sound_url";
  static constexpr std::string_view SOUND_KEY = "sound_key";
  static constexpr std::string_view IS_OPEN = "is_open";
  // The prefixes in the constants' names play no part in a lookup; only the quoted text does.
  static constexpr std::string_view NODE_QUANTITY = "quantity";

  // --- language codes, also the keys of the text table
  static constexpr std::string_view COL_KO = "KO";
  // The codes are upper case and string comparison is case-sensitive, so "en" does not match "EN".
  static constexpr std::string_view COL_EN = "EN";
  static constexpr std::string_view COL_JA = "JA";
  static constexpr std::string_view COL_ZH = "ZH";
  static constexpr std::string_view COL_AR = "AR";

  // --- model files and types
  static constexpr std::string_view MODEL3_JSON = ".model3.json";
  static constexpr std::string_view MODEL_TYPE_LIVE2D = "live2d";

  // --- currency and product markers
  static constexpr std::string_view PRIME_CURRENCY = "prime_currency";
  static constexpr std::string_view NON_CONSUMABLE = "nonconsumable";
  static constexpr std::string_view NOADS_PACK = "noads";
  // The leading underscore is part of the marker: a search for it finds "story_pass" but not plain
  // "pass".
  static constexpr std::string_view PASS_PACK = "_pass";

  // --- scene names
  static constexpr std::string_view SCENE_MAIN_LOBBY = "MainLobby";
  // Scene names are case-sensitive too when compared as strings, so "storylobby" would be a
  // different name.
  static constexpr std::string_view SCENE_STORY_LOBBY = "StoryLobby";
  static constexpr std::string_view SCENE_GAME = "Game";

  // --- stored keys: local preferences, then the save-file store
  static constexpr std::string_view KEY_USER_LOGIN = "userLoginExists";
  // A stored value is found again only under the same key, so changing one of these texts leaves
  // values saved earlier on a device unread.
  static constexpr std::string_view KEY_NOTICE = "noticeOpenDay";
  static constexpr std::string_view KEY_TUTORIAL_SELECTION = "tutorialSelection";
  static constexpr std::string_view KEY_UID = "uid_playerpref";
  static constexpr std::string_view KEY_NOTICE_DATA = "noticeData";
  // The spelling is part of the stored key: notice 12 gives "notie_detail_12", and another prefix
  // would miss entries already saved.
  static constexpr std::string_view KEY_NOTICE_DETAIL_PREFIX = "notie_detail_";  // followed by a notice id

  // --- suffixes of the project's download groups
  static constexpr std::string_view POSTFIX_MODEL_BUNDLE = "model";
  // The suffixes contain no separator, so code that joins them to a group name has to supply any
  // that the name needs.
  static constexpr std::string_view POSTFIX_LIVE_BUNDLE = "live";
  static constexpr std::string_view POSTFIX_IMAGE_BUNDLE = "image";
  static constexpr std::string_view POSTFIX_SOUND_BUNDLE = "sound";
  static constexpr std::string_view POSTFIX_VOICE_BUNDLE = "voice";

  // --- nodes of the project detail
  static constexpr std::string_view NODE_PROJECT_CURRENT = "projectCurrent";
  static constexpr std::string_view NODE_SELECTION_PROGRESS = "selectionProgress";
  static constexpr std::string_view NODE_SELECTION_PURCHASE = "selectionPurchase";
  static constexpr std::string_view NODE_USER_ABILITY = "ability";
  // A key separate from "ability" above; reading one in place of the other fetches a different
  // node.
  static constexpr std::string_view NODE_RAW_STORY_ABILITY = "rawStoryAbility";
  static constexpr std::string_view NODE_DRESS = "dress";
  // Separate from "dress", and spelled with a capital D, which a lookup must match.
  static constexpr std::string_view NODE_USER_DRESS = "userDress";
  static constexpr std::string_view NODE_PROFILE = "profile";
  static constexpr std::string_view NODE_PROFILE_LINE = "profileLine";
  static constexpr std::string_view NODE_PROJECT_MASTER = "project";
  static constexpr std::string_view NODE_VISUAL_COLLECTION = "visualCollection";
  static constexpr std::string_view NODE_SCENE_PROGRESS = "sceneProgress";
  static constexpr std::string_view NODE_SCENE_HISTORY = "sceneHistory";
  static constexpr std::string_view NODE_FIRST_CLEAR_RESULT = "firstClearResult";
  static constexpr std::string_view NODE_EPISODE_PROGRESS = "episodeProgress";
  static constexpr std::string_view NODE_EPISODE_HISTORY = "episodeHistory";
  static constexpr std::string_view NODE_PROJECT_ILLUSTS = "illusts";
  static constexpr std::string_view NODE_PROJECT_MINICUTS = "minicuts";
  static constexpr std::string_view NODE_PROJECT_BACKGROUNDS = "backgrounds";
  static constexpr std::string_view NODE_PROJECT_LIVE_ILLUSTS = "liveIllusts";
  static constexpr std::string_view NODE_PROJECT_LIVE_OBJECTS = "liveObjects";
  static constexpr std::string_view NODE_BUBBLE_SET = "bubbleSet";
  static constexpr std::string_view NODE_BUBBLE_SPRITE = "bubbleSprite";
  static constexpr std::string_view NODE_SIDE_UNLOCK = "sideUnlock";
  static constexpr std::string_view NODE_EPISODE = "episodes";
  static constexpr std::string_view NODE_SIDE = "sides";

  // --- placement of character models on stage
  static constexpr float modelScaleOffset = -3.2f;
  // The sign belongs to the value: adding it takes 8.8 off, so 10 becomes 1.2, while subtracting
  // it would raise the result.
  static constexpr float modelPosY_offset = -8.8f;

  // --- colours (red, green, blue, alpha)
  static constexpr glm::vec4 COLOR_IMAGE_ORIGINAL{1, 1, 1, 1};
  // Differs from COLOR_IMAGE_ORIGINAL only in alpha, so blending between the two changes the
  // opacity and leaves the tint alone.
  static constexpr glm::vec4 COLOR_IMAGE_TRANSPARENT{1, 1, 1, 0};
  static constexpr glm::vec4 COLOR_IMAGE_HALF_TRANSPARENT{1, 1, 1, 0.5f};
  // Components run from 0 to 1: 0.49019 times 255 is about 125 in eight-bit terms.
  static constexpr glm::vec4 COLOR_IMAGE_GRAY{0.49019f, 0.49019f, 0.49019f, 1};
  // The partner of COLOR_BLACK for fades. Blending from white to this one would also darken the
  // colour on the way, as red, green and blue fall to 0 along with alpha.
  static constexpr glm::vec4 COLOR_BLACK_TRANSPARENT{0, 0, 0, 0};
  static constexpr glm::vec4 COLOR_BLACK{0, 0, 0, 1};
  // About 67 of 255 in each colour channel. With alpha 0 it shows nothing under ordinary alpha
  // blending until alpha is raised.
  static constexpr glm::vec4 COLOR_GRAY_TRANSPARENT{0.26275f, 0.26275f, 0.26275f, 0};
};

}  // namespace Vorlane
