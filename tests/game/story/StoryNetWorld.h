#pragma once

#include <utility>

#include "game/core/CoreWorld.h"
#include "game/script/expression/ScriptExpressionParser.h"
#include "game/stage/GameManager.h"
#include "game/story/StoryManager.h"
#include "game/support/GameWorld.h"

namespace vorlane::test {

// The story store and the story scene's driver beside a loopback game server, with the small project
// of fixtures/project.json built.
class StoryNetWorld : public CoreWorld {
 public:
  StoryNetWorld() {
    {
      engine::BuildScope scope;
      story = frames.root().AddChild("Story").Add<Vorlane::StoryManager>();
      game = frames.root().AddChild("Game").Add<Vorlane::GameManager>();
      parser = frames.root().AddChild("Parser").Add<Vorlane::ScriptExpressionParser>();
    }
    // The texts that the build writes into episode titles.
    for (auto [id, text] : {std::pair{"6090", "Chapter {0}. "}, {"6290", "{0}/{1}"}}) AddText(id, text);
    AnswerPlayPositions();
    story->ReceiveProjectDetail(GameWorld::Fixture());
    for (int i = 0; i < 5; ++i) frames.Step();
  }

  // Answers a func with this body.
  void Answer(const std::string& func, engine::Json reply) {
    On(func, [reply = std::move(reply)](const engine::Json&, httplib::Response& out) { Reply(out, reply); });
  }
  // Answers a func with text that is not JSON.
  void AnswerText(const std::string& func, std::string text) {
    On(func,
       [text = std::move(text)](const engine::Json&, httplib::Response& out) { out.set_content(text, "text/plain"); });
  }
  // A progress node as the store holds it; null when the detail lacks it.
  engine::Json Node(const char* name) const { return story->ProjectDetail().value(name, engine::Json()); }

  engine::Ref<Vorlane::StoryManager> story;
  engine::Ref<Vorlane::GameManager> game;
  engine::Ref<Vorlane::ScriptExpressionParser> parser;
};

}  // namespace vorlane::test
