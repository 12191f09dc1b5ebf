/*
 * Fades out a bubble's tail through its canvas group, if one is assigned.
 */
#include "story/ConversationSpeechBubble.h"

#include "engine/tween/Tweens.h"

namespace Zolta {

void ConversationSpeechBubble::HideTail() {
  if (Engine::CanvasGroup* group = tailCanvas.Get()) Engine::Tweens::Fade(*group, 0, TailFadeSeconds);
}

}  // namespace Zolta
