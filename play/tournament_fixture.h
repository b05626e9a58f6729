// Tournaments on the headless engine: five fields of four traps that all
// throw straight up past the shot point (so a steady shooter can break
// them), the referee's and the cheer's sounds, the hooks a shell would pass,
// and a scripted shooter that clicks through the between screens, calls,
// mounts once the targets are out, and either fires when a clay crosses the
// pattern or fires both barrels at once.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "play/test_fixture.h"
#include "play/tournament.h"

namespace play::testing {

// Four traps at one spot under the middle of the view, told apart by their
// flight styles; none throws the rabbit.
inline std::vector<fld::TrapRecord> UpwardTraps(int count) {
  const std::vector<fld::TrapRecord> all = {{792, 700, 0, 12, 690, 2, 0},
                                            {792, 700, 0, 12, 690, 0, 0},
                                            {792, 700, 0, 12, 690, 1, 0},
                                            {792, 700, 0, 12, 690, 2, 0}};
  return {all.begin(), all.begin() + count};
}

// What a shooter met at one presentation, as set up for the call.
struct Met {
  int field = 0;
  int shooter = 0;
  std::string kind;   // lblFieldInfo(0)
  std::string traps;  // lblFieldInfo(1)
  int type = 0, firstTrap = 0, secondTrap = 0;
  bool operator==(const Met& o) const {
    return kind == o.kind && traps == o.traps && type == o.type && firstTrap == o.firstTrap &&
           secondTrap == o.secondTrap;
  }
};

// Steady fires whenever a clay crosses the pattern; OneBarrel likewise but
// only its first shell; Wild fires both barrels as soon as the gun is up.
enum class Style { Steady, OneBarrel, Wild };

class TournamentTest : public EngineTest {
 protected:
  TournamentTest() {
    for (const char* name : {"br001.wav", "br002.wav", "br003.wav", "br004.wav", "r001.wav", "r002.wav", "r003.wav",
                             "r004.wav", "tr001.wav", "tr002.wav", "tr003.wav"})
      WriteFile(folder_ + name, WaveBytes(0.4));
    for (int field = 1; field <= 5; ++field) {
      if (field > 1) std::filesystem::copy_file(folder_ + "0f1.bmp", folder_ + "0f" + std::to_string(field) + ".bmp");
      WriteFieldOf(field, UpwardTraps(4));
    }
    ps().roundSize = 50;
    for (int i = 0; i < kShooterCount; ++i) {
      ShooterSlot& s = ps().shooters[static_cast<std::size_t>(i)];
      s.SetName(i == 0 ? "Annie" : i == 2 ? "Calamity Jane" : "No Shooter");
      s.choke = 100;  // a wide pattern: a clay crossing the shot point breaks
    }
    labels().lblMode.SetCaption(kTournamentMode);
    hooks_.ticked = [this] { return ticked_; };
    hooks_.menuShooter = [this] { return menuShooter_; };
    hooks_.menuLayer = &menu_;
    hooks_.showSheet = [this] {
      ++sheetsShown_;
      sheetAt_ = ps().shooters;
      picMainAtSheet_ = engine_.picMain().visible;
    };
    platform_.SetYieldHook([this] { Steer(); });
  }

  void WriteFieldOf(int field, std::vector<fld::TrapRecord> traps) {
    fld::FieldData f;
    f.caption = "Field " + std::to_string(field) + " - Test";
    f.trapCount = static_cast<std::int16_t>(traps.size());
    for (std::size_t i = 0; i < traps.size(); ++i) f.traps[i] = traps[i];
    fld::WriteFieldFile(folder_ + "0f" + std::to_string(field) + ".fld", f);
  }

  // The set-up a station needs when it is shot alone: field 1 loaded and
  // calibrated, the sounds, the counters and flags as the driver leaves them.
  void PrepareStation() {
    engine_.LoadSounds();
    engine_.LoadField();
    ZeroCounters(labels(), ps());
    engine_.CalibrateSpeed();
    ps().playActive = kTrue;
    ps().stopRequested = 0;
    ps().presentationHits = 1;
    ps().lastHitSwing = 0;
  }
  void Plan(std::initializer_list<Presentation> entries) {
    std::size_t k = 1;
    for (const Presentation& e : entries) ps().tourneyList[k++] = e;
  }

  // --- the scripted shooter, run at every yield --------------------------
  void Steer() {
    if (extra_) extra_();
    CountBreaks();
    // Nothing to do while the play view is hidden or being wiped.
    if (!steering_ || !engine_.picMain().visible || !engine_.picMain().enabled) return;
    const std::string& status = labels().lblStatus.Caption();
    if (ps().playActive == 0 && (status == "Next Player" || status == "Next Station")) {
      if (ps().continueRequested == 0) OnScreen(status);
      return;
    }
    if (!platform_.Cursor().confined) return;
    const plat::Point centre{WinX(300), WinY(170)};
    if (platform_.GetCursorPos().x != centre.x || platform_.GetCursorPos().y != centre.y)
      platform_.QueueMouseMove(centre.x, centre.y);
    if (labels().lblFieldInfo[0].Caption() == "Setting Traps...") reloading_ = true;
    if (reloading_ && ReadyForCall()) return Call();
    if (ps().playActive != kTrue || ps().presentationStage == 0) return;
    if (ps().gunDown == 1 && ps().releasePending == 0 && AnyInFlight()) return Click(plat::kRightButton);
    if (ps().gunDown == 0 && ps().shellsLeft > 0 && ps().shotFired == 0 && WantsToFire()) Click(plat::kLeftButton);
  }
  void OnScreen(const std::string& status) {
    screens_.push_back(status + ":" + labels().lblFieldInfo[1].Caption());
    if (onScreen_ && onScreen_(status)) return;  // the test acts instead
    Click(plat::kLeftButton);
  }
  void Call() {
    reloading_ = false;
    met_.push_back({ps().fieldNumber, ps().currentShooter, labels().lblFieldInfo[0].Caption(),
                    labels().lblFieldInfo[1].Caption(), ps().presentationType, ps().firstTrap, ps().secondTrap});
    if (onCall_ && onCall_()) return;
    Click(plat::kRightButton);
  }
  bool AnyInFlight() const { return ps_c().clay[0].state == kInFlight || ps_c().clay[1].state == kInFlight; }
  bool WantsToFire() {
    const Style style = style_[static_cast<std::size_t>(ps().currentShooter & 3)];
    if (style == Style::Wild) return true;
    if (style == Style::OneBarrel && ps().shellsLeft < 2) return false;
    const float shotY = ps().scrollY + 196;
    for (const ClayState& c : ps().clay)
      if (c.state == kInFlight && std::abs(c.y + 3 - shotY) < 30) return true;
    return false;
  }
  void CountBreaks() {
    for (std::size_t s = 0; s < 2; ++s) {
      const bool broken = ps().clay[s].state == kBroken;
      if (broken && !wasBroken_[s]) ++breaks_[static_cast<std::size_t>(ps().currentShooter & 3)];
      wasBroken_[s] = broken;
    }
  }
  const PlayState& ps_c() const { return engine_.State(); }

  // The presentations one shooter met at one field.
  std::vector<Met> MetAt(int field, int shooter) const {
    std::vector<Met> out;
    for (const Met& m : met_)
      if (m.field == field && m.shooter == shooter) out.push_back(m);
    return out;
  }

  Tournament tournament_{engine_};
  TournamentHooks hooks_;
  std::array<bool, kShooterCount> ticked_{true, false, true, false};
  int menuShooter_ = 0;
  std::array<Style, kShooterCount> style_{Style::Steady, Style::Steady, Style::Wild, Style::Steady};
  // Optional test hooks: run first at each yield; on a between screen and
  // at a call, returning true when the test acted itself.
  std::function<void()> extra_;
  std::function<bool(const std::string&)> onScreen_;
  std::function<bool()> onCall_;

  std::vector<Met> met_;
  std::vector<std::string> screens_;  // "Next Player: Annie is now Shooting" ...
  std::array<int, kShooterCount> breaks_{};
  std::array<bool, 2> wasBroken_{};
  bool reloading_ = false;
  bool steering_ = true;  // false: the scripted shooter lets go of the mouse
  int sheetsShown_ = 0;
  std::array<ShooterSlot, kShooterCount> sheetAt_{};
  bool picMainAtSheet_ = true;
};

}  // namespace play::testing
