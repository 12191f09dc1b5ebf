#pragma once
// Plays a conversation line by line.
#include "engine/core/Event.h"

namespace Zolta {

class ConversationRunner {
 public:
  static inline Engine::Event<> OnStartConversationItem;
  static inline Engine::Event<> OnFinishConversationItem;
  static inline Engine::Event<> OnFinishConversation;
};

}  // namespace Zolta
