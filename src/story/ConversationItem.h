#pragma once
// One line of a conversation: who speaks and what. A line break ('\n') in the text starts a
// new line inside the speech bubble.
#include <string>

#include "flow/ConfigurationAsset.h"
#include "flow/Enums.h"

namespace Zolta {

class ConversationItem : public ConfigurationAsset {
  ENGINE_ASSET(ConversationItem, "Zolta.ConversationItem")
 public:
  template <class V>
  void Reflect(V& v) {
    v("actor", actor);
    v("text", text);
  }

  // A line nobody speaks has no bubble to show it in, so content must name Boss or Dere.
  std::string ContentProblem() const override;

  Zolta::Actor Actor() const { return actor; }
  const std::string& Text() const { return text; }

 private:
  Zolta::Actor actor = Zolta::Actor::None;
  std::string text;
};

}  // namespace Zolta
