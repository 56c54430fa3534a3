/*
 * Gives script text and a few stage and sound numbers one fixed spelling, as compile-time
 * constants. The strings are views of literals, which live as long as the program, so a view can
 * be kept without a copy; an interface that wants a std::string needs one built from it. Matching
 * with == is by byte and case-sensitive. Nothing ties these spellings to the data they are matched
 * with, so a changed value still compiles but stops matching unchanged data.
 */
#pragma once

#include <string_view>

namespace Vorlane {

// The script vocabulary that the script engine and the story scene share.
struct GameConst {
  // --- the episode script request and its page
  static constexpr std::string_view FUNC_GET_GAME_SCRIPT = "getGameScript";
  static constexpr std::string_view NODE_SCRIPT = "script";
  static constexpr std::string_view NODE_LOADING = "loading";
  static constexpr std::string_view NODE_LOADING_DETAIL = "loadingDetail";

  // --- signals of the story scene
  static constexpr std::string_view SIGNAL_GAME = "Game";
  static constexpr std::string_view SIGNAL_GAME_LOADING_COMPLETE = "gameLoadingComplete";
  static constexpr std::string_view SIGNAL_GAME_LOADING_FAILED = "gameLoadingFailed";
  static constexpr std::string_view SIGNAL_SHOW_EPISODE_END = "showEpisodeEnd";

  // --- sound
  static constexpr std::string_view KEY_SOUND_STEP = "keySoundStep";
  static constexpr std::string_view KEY_VOICE_STEP = "keyVoiceStep";
  static constexpr float BGM_VOLUME_1 = 0.5f;
  static constexpr float SE_VOLUME_1 = 1.0f;
  static constexpr float MAX_VOICE_VOLUME = 1.0f;

  // --- columns of a script row
  static constexpr std::string_view COL_PROJECT_ID = "project_id";
  // These keys can go as they are to the JsonNodeDataExtractor readers, which take a string_view.
  // A key with no node in the row reads as 0 in the integer readers, with no error line, so a
  // wrong spelling here is hard to notice.
  static constexpr std::string_view COL_EPISODE_ID = "episode_id";
  static constexpr std::string_view COL_SCRIPT_NO = "script_no";
  static constexpr std::string_view COL_SCENE_ID = "scene_id";
  static constexpr std::string_view COL_TEMPLATE = "template";
  static constexpr std::string_view COL_SPEAKER = "speaker";
  static constexpr std::string_view COL_DIRECTION = "direction";
  static constexpr std::string_view COL_SCRIPT_DATA = "script_data";
  static constexpr std::string_view COL_TARGET_SCENE_ID = "target_scene_id";
  static constexpr std::string_view COL_REQUISITE = "requisite";
  static constexpr std::string_view COL_CHARACTER_EXPRESSION = "character_expression";
  static constexpr std::string_view COL_EMOTICON_EXPRESSION = "emoticon_expression";
  static constexpr std::string_view COL_IN_EFFECT = "in_effect";
  static constexpr std::string_view COL_OUT_EFFECT = "out_effect";
  static constexpr std::string_view COL_BUBBLE_SIZE = "bubble_size";
  static constexpr std::string_view COL_BUBBLE_POS = "bubble_pos";
  static constexpr std::string_view COL_BUBBLE_HOLD = "bubble_hold";
  static constexpr std::string_view COL_BUBBLE_REVERSE = "bubble_reverse";
  static constexpr std::string_view COL_VOICE = "voice";
  static constexpr std::string_view COL_SOUND_EFFECT = "sound_effect";
  static constexpr std::string_view COL_AUTOPLAY_ROW = "autoplay_row";
  static constexpr std::string_view COL_CONTROL = "control";
  static constexpr std::string_view COL_SELECTION_GROUP = "selection_group";
  static constexpr std::string_view COL_SELECTION_NO = "selection_no";

  // --- control keys inside the "control" column: literal Korean words
  static constexpr std::string_view CONTROL_SPEAKER = "화자";
  // These words match byte for byte, so the source and the script text need the same encoding and
  // the same composed Hangul form. In UTF-8 each syllable takes three bytes: this two-syllable
  // word has a size() of 6.
  static constexpr std::string_view CONTROL_HOLD = "유지";
  static constexpr std::string_view CONTROL_FLIP = "반전";
  static constexpr std::string_view CONTROL_MOUTH = "입";
  static constexpr std::string_view CONTROL_PHONE = "전화";
  static constexpr std::string_view CONTROL_STATE = "상태";
  static constexpr std::string_view CONTROL_STAR = "스타";

  // --- marks of a jump target that names an episode
  static constexpr std::string_view TARGET_EPISODE_MARK = "#";
  // The second of two marks: code that asks whether a target names an episode has to look for
  // both.
  static constexpr std::string_view TARGET_EPISODE_MARK2 = "@";

  // --- templates
  static constexpr std::string_view TEMPLATE_TALK = "talk";
  static constexpr std::string_view TEMPLATE_WHISPER = "whisper";
  static constexpr std::string_view TEMPLATE_YELL = "yell";
  static constexpr std::string_view TEMPLATE_FEELING = "feeling";
  static constexpr std::string_view TEMPLATE_SPEECH = "speech";
  static constexpr std::string_view TEMPLATE_MONOLOGUE = "monologue";
  static constexpr std::string_view TEMPLATE_NARRATION = "narration";
  static constexpr std::string_view TEMPLATE_FLOW_TIME = "flow_time";
  static constexpr std::string_view TEMPLATE_GAME_MESSAGE = "game_message";
  static constexpr std::string_view TEMPLATE_SELECTION = "selection";
  static constexpr std::string_view TEMPLATE_IMAGE_SELECTION = "image_selection";
  // Begins with the whole of TEMPLATE_SELECTION, just as image_selection ends with it; only a full
  // comparison keeps the three apart.
  static constexpr std::string_view TEMPLATE_SELECTION_INFO = "selection_info";
  static constexpr std::string_view TEMPLATE_MESSAGE_IMAGE = "message_image";
  static constexpr std::string_view TEMPLATE_MESSAGE_END = "message_end";
  static constexpr std::string_view TEMPLATE_MESSAGE_PARTNER = "message_partner";
  static constexpr std::string_view TEMPLATE_MESSAGE_SELF = "message_self";
  static constexpr std::string_view TEMPLATE_MESSAGE_RECEIVE = "message_receive";
  static constexpr std::string_view TEMPLATE_MESSAGE_CALL = "message_call";
  static constexpr std::string_view TEMPLATE_PHONECALL = "phonecall";
  static constexpr std::string_view TEMPLATE_PHONE_SELF = "phone_self";
  static constexpr std::string_view TEMPLATE_PHONE_PARTNER = "phone_partner";
  static constexpr std::string_view TEMPLATE_BACKGROUND = "background";
  static constexpr std::string_view TEMPLATE_MOVE_IN = "move_in";
  static constexpr std::string_view TEMPLATE_MOVE_OUT = "move_out";
  static constexpr std::string_view TEMPLATE_ANGLE_MOVE = "angle_move";
  static constexpr std::string_view TEMPLATE_CLEAR_SCREEN = "clear_screen";
  static constexpr std::string_view TEMPLATE_BGM = "bgm";
  // The name extends the one it pairs with, as image_remove, live_object_remove and
  // screen_effect_remove do. With a prefix test the plain name would match its removal row too,
  // and the order of the tests would start to matter.
  static constexpr std::string_view TEMPLATE_BGM_REMOVE = "bgm_remove";
  static constexpr std::string_view TEMPLATE_ILLUST = "illust";
  static constexpr std::string_view TEMPLATE_LIVE_ILLUST = "live_illust";
  static constexpr std::string_view TEMPLATE_IMAGE = "image";
  static constexpr std::string_view TEMPLATE_IMAGE_REMOVE = "image_remove";
  static constexpr std::string_view TEMPLATE_LIVE_OBJECT = "live_object";
  static constexpr std::string_view TEMPLATE_LIVE_OBJECT_REMOVE = "live_object_remove";
  static constexpr std::string_view TEMPLATE_SCREEN_EFFECT = "screen_effect";
  static constexpr std::string_view TEMPLATE_SCREEN_EFFECT_REMOVE = "screen_effect_remove";
  static constexpr std::string_view TEMPLATE_ABILITY = "ability";
  static constexpr std::string_view TEMPLATE_ITEM_GET = "item_get";
  static constexpr std::string_view TEMPLATE_ITEM_REMOVE = "item_remove";
  static constexpr std::string_view TEMPLATE_DRESS = "dress";
  static constexpr std::string_view TEMPLATE_EXIT = "exit";
  static constexpr std::string_view TEMPLATE_MISSION = "mission";

  // --- colours written as text
  static constexpr std::string_view COLOR_BLACK_TEXT = "000000FF";
  // Eight digits, alpha last and no #, which is the form HexCodeChanger::HexToColor reads: each FF
  // becomes 255 / 255 = 1. ColorConvert needs the # and would turn this text into opaque black.
  static constexpr std::string_view COLOR_WHITE_TEXT = "FFFFFFFF";

  // --- stage placement
  static constexpr float MODEL_PARENT_ORIGIN_POS_Y = -13.0f;
  // 0.8 below MODEL_PARENT_ORIGIN_POS_Y. The two are separate literals, so changing one alters the
  // gap between them.
  static constexpr float MODEL_PARENT_SAFEAREA_POS_Y = -13.8f;
  static constexpr float IMAGE_SCALE_SMALL = 0.67f;
};

}  // namespace Vorlane
