// The tournament: the five fields of the season in order, at each field a
// freshly planned list of presentations that every ticked shooter shoots in
// turn (a station), the screens between shooters and between fields, and
// the score sheet at the end. It drives the engine through its public
// pieces only.
#pragma once

#include <array>
#include <string>

#include "play/engine.h"

namespace play {

class Tournament {
 public:
  explicit Tournament(Engine& engine) : engine_(engine), ps_(engine.State()), labels_(engine.Labels()) {}

  // Every ticked shooter in turn over the five fields of the season, each
  // meeting the same planned presentations at a field; the between-shooter
  // and between-field screens; Escape ends it after the step it is in. Single
  // is not thrown meanwhile. Ends with the mouse released, the play view
  // left and the score sheet shown through the hooks. False, and nothing
  // happens, when no pair kind is allowed.
  bool Run(const TournamentHooks& hooks);

  // Plays back the kept station the engine's Round() holds (playBack set):
  // its field loaded into the play view, the station shot again from its
  // start to its closing second, the mouse released. Returns true when it
  // was played; the caller then leaves the play view and shows the sheet.
  // False, with nothing played, when the field did not load (its message
  // was shown).
  bool PlayBackStation(const TournamentHooks& hooks);

  // One shooter's station: entries 1..count of tourneyList, the closing
  // second with the gun lowered, and the cheer for a station broken clean.
  // The caller has loaded the field, calibrated, loaded the shooter's sounds
  // and cleared stopRequested and the penalty. Returns with both clay slots
  // idle; playActive is left as it is.
  void ShootStation(int count);
  // Draws the ten entries of tourneyList for the next field: traps 0..3
  // whatever the field has, kinds among the allowed ones.
  void PlanList();
  // A planned trap the loaded field does not have is drawn again among the
  // traps it has, once for the field, so every shooter still meets the same
  // list. Needs trapCount > 0.
  void FitListToField();
  // The waits between shooters ("Shooter Ready") and between fields ("Next
  // Station"): until a click on the play view or Escape.
  void AnnounceNextPlayer();
  void AnnounceNextStation();

 private:
  void ShootField(int field, const std::array<bool, kShooterCount>& ticked, const TournamentHooks& hooks);
  void EnterField(int field, const TournamentHooks& hooks);
  bool ShootStationFor(int shooter, const TournamentHooks& hooks);
  int StationCount() const { return ps_.roundSize == 50 ? 5 : 10; }
  void NewStationPresentation(int& presentationIndex, int count);
  void CheerPerfectStation(int count);
  double Random() { return engine_.Platform().Rng().Next(); }  // [0, 1)

  Engine& engine_;
  PlayState& ps_;
  PlayLabels& labels_;
  std::string caption_;  // scratch for label texts, reused
};

}  // namespace play
