/*
 * Makes the game's component and asset types known to the engine's TypeRegistry, one template call
 * per type. The long include list brings those types into view, since a template argument has to
 * name a declared class. Nothing is kept here: the calls write to the registry, which the engine's
 * own registration fills too. The content fuzz target registers the engine's types, then these,
 * and only then opens content, so both sets are known before the first load.
 */
#include "GameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "flow/GameManager.h"
#include "flow/GameStateController.h"
#include "flow/GameStateMachine.h"
#include "flow/IntVariable.h"
#include "flow/PauseController.h"
#include "flow/Registry.h"
#include "fx/AudioClips.h"
#include "fx/GameMusicPlayer.h"
#include "fx/PickupParticleGenerator.h"
#include "fx/PlayClickSound.h"
#include "fx/PlayerEngineSound.h"
#include "fx/PlaySoundOnDamageOthers.h"
#include "fx/SFXPlayer.h"
#include "fx/VFXManager.h"
#include "fx/VFXObject.h"
#include "geometry/FollowRotation.h"
#include "geometry/FollowTransform.h"
#include "geometry/KeepRoadInViewOnDeath.h"
#include "geometry/LaneFitCamera.h"
#include "geometry/Mountain.h"
#include "geometry/RampTrigger.h"
#include "geometry/RandomMeshPicker.h"
#include "geometry/RotateMe.h"
#include "geometry/SplineHills.h"
#include "geometry/SplineReader.h"
#include "geometry/SplineRoadSections.h"
#include "geometry/SplineSampler.h"
#include "geometry/WorldCover.h"
#include "geometry/WorldCoverSettings.h"
#include "pickups/Coin.h"
#include "pickups/Heart.h"
#include "pickups/Pickup.h"
#include "platform_client/KeepAcrossScenes.h"
#include "platform_client/AccountPanel.h"
#include "platform_client/LeaderboardUI.h"
#include "platform_client/VexaAuth.h"
#include "platform_client/VexaManager.h"
#include "platform_client/VexaWallet.h"
#include "progress/Leaderboard.h"
#include "progress/LeaderboardRow.h"
#include "progress/PlayerDataManager.h"
#include "progress/PlayerDataSO.h"
#include "progress/PlayerStatsUpdater.h"
#include "progress/RankClimberManager.h"
#include "progress/StatManager.h"
#include "story/ButtonSkipIntro.h"
#include "story/CallInterface.h"
#include "story/ConversationItem.h"
#include "story/ConversationReadyArrow.h"
#include "story/ConversationRunner.h"
#include "story/ConversationSpeechBubble.h"
#include "story/EndTutorialStage.h"
#include "story/IntroCutscene.h"
#include "story/StartTutorialStage.h"
#include "story/TextRevealer.h"
#include "story/TutorialAnswerCallHelpHand.h"
#include "story/TutorialFinish.h"
#include "story/TutorialMarkers.h"
#include "story/TutorialUI.h"
#include "tools/MeshObjExporter.h"
#include "tools/RenameMe.h"
#include "tools/VehicleThumbnailGenerator.h"
#include "ui/ButtonBase.h"
#include "ui/ButtonChangeGameState.h"
#include "ui/ButtonGarageCar.h"
#include "ui/ButtonGoToScene.h"
#include "ui/ButtonNameEntry.h"
#include "ui/ButtonHowToPlay.h"
#include "ui/ButtonPlay.h"
#include "ui/ButtonQuit.h"
#include "ui/ButtonResultsScreen.h"
#include "ui/ButtonStartWorld.h"
#include "ui/ButtonTryAgain.h"
#include "ui/settings/ButtonSoundToggle.h"
#include "ui/settings/ButtonVolumeStep.h"
#include "ui/settings/VolumeText.h"
#include "ui/EndOfLevelStars.h"
#include "ui/GameOverTitle.h"
#include "ui/GameOverUIScreen.h"
#include "ui/GameplayUI.h"
#include "ui/HideCanvasGroupOnStateChange.h"
#include "ui/IntroCutsceneUIScreen.h"
#include "ui/MainGarageImage.h"
#include "ui/NameEntry.h"
#include "ui/NameEntryKey.h"
#include "ui/NameField.h"
#include "ui/OnScreenKeyboard.h"
#include "ui/ResultsUIScreen.h"
#include "ui/UIScreen.h"
#include "ui/UpdatePlayerCarMesh.h"
#include "ui/WinScreen.h"
#include "ui/hud/CoinAmountText.h"
#include "ui/hud/CoinAmountThisRunText.h"
#include "ui/hud/DeliveryCountText.h"
#include "ui/hud/DeliveryMarkerUI.h"
#include "ui/hud/DistanceTravelledText.h"
#include "ui/hud/ExitGameplayButtton.h"
#include "ui/hud/HealthAmountText.h"
#include "ui/hud/HealthBar.h"
#include "ui/hud/HealthHeart.h"
#include "ui/hud/HeartContainer.h"
#include "ui/hud/LevelTitleText.h"
#include "ui/hud/PlayerHealthMeter.h"
#include "ui/hud/ScoreThisRunText.h"
#include "ui/hud/TextDeliveryTimeAdded.h"
#include "ui/hud/TextDeliveryTimer.h"
#include "ui/hud/XPBar.h"
#include "vehicles/ActivateVehicleBasedOnDistanceToPlayer.h"
#include "vehicles/Autopilot.h"
#include "vehicles/Damager.h"
#include "vehicles/DummyVehicleInput.h"
#include "vehicles/Health.h"
#include "vehicles/InputReader.h"
#include "vehicles/Player.h"
#include "vehicles/SwipeLaneInput.h"
#include "vehicles/VehicleInputReader.h"
#include "vehicles/VehicleMover.h"
#include "vehicles/VehicleRaycaster.h"
#include "world/BlockManager.h"
#include "world/BlockReader.h"
#include "world/BlockSpawner.h"
#include "world/BlockVariable.h"
#include "world/DeliveryMarker.h"
#include "world/DeliveryMarkers.h"
#include "world/DeliverySpot.h"
#include "world/DistanceCalculator.h"
#include "world/ExitDeliveryArea.h"
#include "world/FinishLine.h"
#include "world/HillSpawner.h"
#include "world/Hills.h"
#include "world/LevelManager.h"
#include "world/ObjectPool.h"
#include "world/ObjectSpawner.h"
#include "world/PooledObject.h"
#include "world/PooledObjectSequence.h"
#include "world/PooledObjectVariable.h"
#include "world/Section.h"
#include "world/SectionObject.h"
#include "world/SectionSpawner.h"
#include "world/SpawnPooledObject.h"

namespace Zolta {

// Works by side effect alone and has no branches, so a call goes through the full list. A new game
// type needs its declaration among the includes and a line below, with AddComponent or AddAsset
// chosen to suit the class. A class left out still compiles and links, so the gap shows only at
// run time, when something looks for it in the registry.
void RegisterGameTypes() {
  using Engine::TypeRegistry;

  // Calls are grouped mostly by the folder of the type's header, starting with flow. No call takes
  // a result from an earlier one; the grouping helps a reader check a folder against the list.
  TypeRegistry::AddComponent<GameManager>();
  TypeRegistry::AddComponent<PauseController>();
  TypeRegistry::AddComponent<GameStateController>();
  TypeRegistry::AddComponent<GameStateMachine>();
  TypeRegistry::AddAsset<IntVariable>();
  TypeRegistry::AddAsset<Registry>();
  // TrackData and VehicleData have no include under their own names; their declarations arrive
  // through other headers above. Check for such types before dropping an include that looks
  // unneeded, because this function stops compiling once the declaration is gone.
  TypeRegistry::AddAsset<TrackData>();
  TypeRegistry::AddAsset<VehicleData>();

  TypeRegistry::AddComponent<BlockManager>();
  TypeRegistry::AddComponent<BlockReader>();
  TypeRegistry::AddComponent<BlockSpawner>();
  TypeRegistry::AddComponent<DeliveryMarker>();
  TypeRegistry::AddComponent<DeliveryMarkers>();
  TypeRegistry::AddComponent<DeliverySpot>();
  // DestroyMe, like HillDeactivator and PooledObjectDeactivator below, is declared in a header
  // named after something else, so searching the includes for its name finds nothing.
  TypeRegistry::AddComponent<DestroyMe>();
  TypeRegistry::AddComponent<DistanceCalculator>();
  TypeRegistry::AddComponent<ExitDeliveryArea>();
  TypeRegistry::AddComponent<FinishLine>();
  TypeRegistry::AddComponent<HillDeactivator>();
  TypeRegistry::AddComponent<HillSpawner>();
  TypeRegistry::AddComponent<Hills>();
  TypeRegistry::AddComponent<LevelManager>();
  TypeRegistry::AddComponent<ObjectPool>();
  TypeRegistry::AddComponent<ObjectSpawner>();
  TypeRegistry::AddComponent<PooledObject>();
  TypeRegistry::AddComponent<PooledObjectDeactivator>();
  TypeRegistry::AddComponent<PooledObjectSequence>();
  TypeRegistry::AddComponent<Section>();
  TypeRegistry::AddComponent<SectionObject>();
  TypeRegistry::AddComponent<SectionSpawner>();
  TypeRegistry::AddComponent<SpawnPooledObject>();
  // These two are assets although BlockReader and PooledObject, so close in name, are components.
  // The kind belongs to the class, so a line copied from a neighbour may need the other call.
  TypeRegistry::AddAsset<BlockVariable>();
  TypeRegistry::AddAsset<PooledObjectVariable>();

  TypeRegistry::AddComponent<ActivateVehicleBasedOnDistanceToPlayer>();
  TypeRegistry::AddComponent<Autopilot>();
  TypeRegistry::AddComponent<Damager>();
  TypeRegistry::AddComponent<DummyVehicleInput>();
  // Health is listed with the vehicles because its header is in that folder; the texts and bars
  // named after health come with the HUD types near the end.
  TypeRegistry::AddComponent<Health>();
  TypeRegistry::AddComponent<InputReader>();
  TypeRegistry::AddComponent<Player>();
  TypeRegistry::AddComponent<SwipeLaneInput>();
  TypeRegistry::AddComponent<VehicleInputReader>();
  TypeRegistry::AddComponent<VehicleMover>();
  TypeRegistry::AddComponent<VehicleRaycaster>();

  // Each class is registered in its own right. C++ gives a template call no way to discover
  // derived classes, so a new kind of pickup needs its own line even when it derives from a class
  // already listed.
  TypeRegistry::AddComponent<Coin>();
  TypeRegistry::AddComponent<Heart>();
  TypeRegistry::AddComponent<Pickup>();

  TypeRegistry::AddComponent<Leaderboard>();
  TypeRegistry::AddComponent<LeaderboardRow>();
  TypeRegistry::AddComponent<PlayerDataManager>();
  TypeRegistry::AddComponent<PlayerStatsUpdater>();
  TypeRegistry::AddComponent<RankClimberManager>();
  TypeRegistry::AddComponent<StatManager>();
  // PlayerDataSO is the asset of this group. PlayerData, the saved record, is not registered: it
  // is made from text by its own Parse, as the saved record fuzz target shows, and so needs no
  // entry here.
  TypeRegistry::AddAsset<PlayerDataSO>();

  TypeRegistry::AddComponent<GameMusicPlayer>();
  TypeRegistry::AddComponent<PickupParticleGenerator>();
  TypeRegistry::AddComponent<PlayClickSound>();
  TypeRegistry::AddComponent<PlayerEngineSound>();
  TypeRegistry::AddComponent<PlaySoundOnDamageOthers>();
  TypeRegistry::AddComponent<SFXPlayer>();
  TypeRegistry::AddComponent<VFXManager>();
  TypeRegistry::AddComponent<VFXObject>();
  // Not to be confused with the engine's AudioClip, one letter shorter, which RegisterEngineTypes
  // adds and which .wav and .ogg files load through. AudioClips is a separate asset type of the
  // game.
  TypeRegistry::AddAsset<AudioClips>();

  TypeRegistry::AddComponent<FollowRotation>();
  TypeRegistry::AddComponent<FollowTransform>();
  // An asset in the middle of a run of components: WorldCoverSettings goes in through AddAsset,
  // while WorldCover, at the end of the group, is a component.
  TypeRegistry::AddAsset<WorldCoverSettings>();
  TypeRegistry::AddComponent<KeepRoadInViewOnDeath>();
  TypeRegistry::AddComponent<LaneFitCamera>();
  TypeRegistry::AddComponent<Mountain>();
  TypeRegistry::AddComponent<RampTrigger>();
  TypeRegistry::AddComponent<RandomMeshPicker>();
  TypeRegistry::AddComponent<RotateMe>();
  TypeRegistry::AddComponent<SplineHills>();
  TypeRegistry::AddComponent<SplineReader>();
  TypeRegistry::AddComponent<SplineRoadSections>();
  TypeRegistry::AddComponent<SplineSampler>();
  TypeRegistry::AddComponent<WorldCover>();

  // The types from the tools folder are registered under no condition, so a program that calls
  // this function knows them as it knows the gameplay types. Putting them behind a build switch
  // would make content that uses them depend on the build.
  TypeRegistry::AddComponent<MeshObjExporter>();

  TypeRegistry::AddComponent<RenameMe>();
  TypeRegistry::AddComponent<VehicleThumbnailGenerator>();

  TypeRegistry::AddComponent<ButtonSkipIntro>();
  TypeRegistry::AddComponent<CallInterface>();
  // ConversationItem is the one asset among the story types; the runner and the speech bubble
  // beside it are components.
  TypeRegistry::AddAsset<ConversationItem>();
  TypeRegistry::AddComponent<ConversationReadyArrow>();
  TypeRegistry::AddComponent<ConversationRunner>();
  TypeRegistry::AddComponent<ConversationSpeechBubble>();
  TypeRegistry::AddComponent<EndTutorialStage>();
  TypeRegistry::AddComponent<IntroCutscene>();
  TypeRegistry::AddComponent<StartTutorialStage>();
  TypeRegistry::AddComponent<TextRevealer>();
  TypeRegistry::AddComponent<TutorialAnswerCallHelpHand>();
  // TutorialArrow, and TutorialManager and TutorialPlayer below, also come from headers with other
  // names, so the tutorial includes cannot be matched to these lines one for one.
  TypeRegistry::AddComponent<TutorialArrow>();
  TypeRegistry::AddComponent<TutorialFinish>();
  TypeRegistry::AddComponent<TutorialManager>();
  TypeRegistry::AddComponent<TutorialPlayer>();
  TypeRegistry::AddComponent<TutorialUI>();

  TypeRegistry::AddComponent<ButtonBase>();
  TypeRegistry::AddComponent<ButtonChangeGameState>();
  // This line and the next two take their types from ui/settings, yet sit inside the ui group.
  // Look here, not for a group of their own, when adding another settings control.
  TypeRegistry::AddComponent<ButtonVolumeStep>();
  TypeRegistry::AddComponent<ButtonSoundToggle>();
  TypeRegistry::AddComponent<VolumeText>();
  TypeRegistry::AddComponent<ButtonGarageCar>();
  TypeRegistry::AddComponent<ButtonGoToScene>();
  TypeRegistry::AddComponent<ButtonNameEntry>();
  TypeRegistry::AddComponent<ButtonHowToPlay>();
  TypeRegistry::AddComponent<ButtonPlay>();
  TypeRegistry::AddComponent<ButtonQuit>();
  TypeRegistry::AddComponent<ButtonResultsScreen>();
  TypeRegistry::AddComponent<ButtonStartWorld>();
  TypeRegistry::AddComponent<ButtonTryAgain>();
  TypeRegistry::AddComponent<EndOfLevelStars>();
  TypeRegistry::AddComponent<GameOverTitle>();
  TypeRegistry::AddComponent<GameOverUIScreen>();
  TypeRegistry::AddComponent<GameplayUI>();
  TypeRegistry::AddComponent<HideCanvasGroupOnStateChange>();
  TypeRegistry::AddComponent<IntroCutsceneUIScreen>();
  TypeRegistry::AddComponent<MainGarageImage>();
  TypeRegistry::AddComponent<NameEntry>();
  TypeRegistry::AddComponent<NameEntryKey>();
  TypeRegistry::AddComponent<NameField>();
  TypeRegistry::AddComponent<OnScreenKeyboard>();
  TypeRegistry::AddComponent<ResultsUIScreen>();
  TypeRegistry::AddComponent<UIScreen>();
  TypeRegistry::AddComponent<UpdatePlayerCarMesh>();
  TypeRegistry::AddComponent<WinScreen>();

  // The HUD types have a group apart from the other ui types, matching their ui/hud folder.
  TypeRegistry::AddComponent<CoinAmountText>();
  TypeRegistry::AddComponent<CoinAmountThisRunText>();
  TypeRegistry::AddComponent<DeliveryCountText>();
  // One of three similar names: DeliveryMarker and DeliveryMarkers are registered with the world
  // types, and this one is a third, separate component. Registering one does not cover the others.
  TypeRegistry::AddComponent<DeliveryMarkerUI>();
  TypeRegistry::AddComponent<DistanceTravelledText>();
  // The three t's are the spelling of the class and of its header. Correcting it on this line
  // alone would not compile; a rename has to change the class, the include and this call together.
  TypeRegistry::AddComponent<ExitGameplayButtton>();
  TypeRegistry::AddComponent<HealthAmountText>();
  TypeRegistry::AddComponent<HealthBar>();
  TypeRegistry::AddComponent<HealthHeart>();
  TypeRegistry::AddComponent<HeartContainer>();
  TypeRegistry::AddComponent<LevelTitleText>();
  TypeRegistry::AddComponent<PlayerHealthMeter>();
  TypeRegistry::AddComponent<ScoreThisRunText>();
  TypeRegistry::AddComponent<TextDeliveryTimeAdded>();
  TypeRegistry::AddComponent<TextDeliveryTimer>();
  TypeRegistry::AddComponent<XPBar>();

  // Types in the Vexa namespace have to be qualified, because this function is in Zolta and name
  // lookup does not reach into a sibling namespace.
  TypeRegistry::AddComponent<Vexa::KeepAcrossScenes>();
  TypeRegistry::AddComponent<Vexa::AccountPanel>();
  TypeRegistry::AddComponent<Vexa::LeaderboardUI>();
  TypeRegistry::AddComponent<Vexa::VexaAuth>();
  // VexaManager carries no qualifier although its header sits in platform_client with its
  // neighbours' headers: the folder does not decide the namespace. Adding Vexa:: here to match the
  // other lines would name a different class, or none.
  TypeRegistry::AddComponent<VexaManager>();
  TypeRegistry::AddComponent<Vexa::VexaWallet>();
}

}  // namespace Zolta
