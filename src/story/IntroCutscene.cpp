/*
 * Decides whether the intro plays and links the call to the conversation. Start makes the phone
 * ring, the static OnAnswerCall event leads to StartConversation, and the cancel input leads to
 * CancelConversation.
 */
#include "story/IntroCutscene.h"

#include "engine/core/Log.h"
#include "flow/GameManager.h"
#include "progress/PlayerDataManager.h"
#include "vehicles/InputReader.h"

namespace Zolta {
namespace {

// Without a manager or a record the intro counts as unseen, so missing data does not suppress it.
bool IntroSeen() {
  PlayerDataManager* manager = PlayerDataManager::Instance.Get();
  PlayerDataSO* record = manager ? manager->GetPlayerData() : nullptr;
  return record && record->PlayerData.hasSeenIntro;
}

}  // namespace

void IntroCutscene::Awake() {
  CallInterface::OnAnswerCall.Subscribe<&IntroCutscene::AnswerCallResponse>(this);
  InputReader::OnCancel.Subscribe<&IntroCutscene::CancelConversation>(this);
}

void IntroCutscene::OnDestroy() {
  CallInterface::OnAnswerCall.Unsubscribe<&IntroCutscene::AnswerCallResponse>(this);
  InputReader::OnCancel.Unsubscribe<&IntroCutscene::CancelConversation>(this);
}

void IntroCutscene::Start() {
  GameManager* manager = GameManager::Instance.Get();
  if (!manager || !manager->ShowIntroCutscene() || IntroSeen()) return;
  Engine::Log::Info("Start intro cutscene", this);
  if (CallInterface* call = callInterface.Get()) call->Initialise();
}

void IntroCutscene::StartConversation() {
  if (ConversationRunner* runner = conversationRunner.Get()) runner->StartConversation();
}

// Calls AnswerCallResponse rather than raising OnAnswerCall, because the event would start the
// very conversation being cancelled. It works at either stage, during the call or the
// conversation.
void IntroCutscene::CancelConversation() {
  if (CallInterface* call = callInterface.Get()) call->AnswerCallResponse();
  if (ConversationRunner* runner = conversationRunner.Get()) runner->EndConversation();
}

}  // namespace Zolta
