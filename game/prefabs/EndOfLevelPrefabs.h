#pragma once
// The end-of-level screen of the level: the sequence's object under the level screen with its hidden
// content root (the tournament board, the coin multiplier meter, the progression reward) and the input
// blocker that lies over all of them while money is paid out.

namespace engine {
class GameObject;
}

namespace Main::UIModule {
class AdsSequencer;
class EOLLeaderboard;
}  // namespace Main::UIModule

namespace Main::Prefabs {

/// The end-of-level sequence and its screen under the level's screen; the panels' art is made when
/// they first show.
UIModule::AdsSequencer* CreateEndOfLevelScreen(engine::GameObject& screen);
/// Builds the tournament board's frame under its object, hidden: title, countdown and continue button.
void BuildEOLLeaderboardContent(UIModule::EOLLeaderboard& board, UIModule::AdsSequencer& sequencer);

}  // namespace Main::Prefabs
