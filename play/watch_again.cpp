// Watching a presentation again: it is kept from its set-up to its end,
// and in the reload after a miss it plays again over its start, slowly,
// with the trails and shot patterns drawn, while the reload waits.
#include <array>
#include <string>

#include "play/engine.h"

namespace play {

void Engine::KeepPresentation() {
  tape_.Start(ps_, loop_, platform_.Rng(), now_, picMask_.Canvas());
  watchable_ = false;
}

void Engine::WatchAgain() {
  watchRequested_ = false;
  const double began = platform_.Clock();
  // The live play, put aside.
  const PlayState livePs = ps_;
  const LoopState liveLoop = loop_;
  const plat::Random liveRng = platform_.Rng();
  const double liveNow = now_;
  const plat::Surface liveWorld = picMask_.Canvas();
  const std::array<std::string, 3> captions{labels_.lblStatus.Caption(), labels_.lblFieldInfo[0].Caption(),
                                            labels_.lblFieldInfo[1].Caption()};
  // The presentation from its start, with the aids that show what happened.
  ps_ = tape_.ps;
  loop_ = tape_.loop;
  platform_.Rng() = tape_.rng;
  now_ = tape_.now;
  picMask_.Canvas() = tape_.startWorld;
  ps_.Shooter().tracking = 1;
  ps_.Shooter().patterning = 1;
  replaying_ = true;
  replayStop_ = false;
  source_ = &tape_;
  frameAt_ = timeAt_ = 0;
  labels_.lblFieldInfo[0].SetCaption(" Watching it again");
  const int kickHeight = labels_.lblMode.Caption() == kPracticeMode ? 280 : 260;
  while (!replayStop_ && ps_.presentationStage < ps_.pairPresentation + 2) {
    ThrowStep();
    FrameStep(kickHeight);
    labels_.lblStatus.SetCaption(captions[0]);  // the coach's words stay
  }
  if (hooks_.replayEnded) hooks_.replayEnded();
  replaying_ = false;
  replayStop_ = false;
  // The live play back as it was; the reload goes on.
  ps_ = livePs;
  loop_ = liveLoop;
  platform_.Rng() = liveRng;
  now_ = liveNow;
  picMask_.Canvas() = liveWorld;
  labels_.lblStatus.SetCaption(captions[0]);
  labels_.lblFieldInfo[0].SetCaption(captions[1]);
  labels_.lblFieldInfo[1].SetCaption(captions[2]);
  ShowCounters(labels_, ps_, ps_.currentShooter);
  if (pendingEscape_) {
    pendingEscape_ = false;
    Form_KeyDown(plat::key::kEscape, 0);
  }
  held_ += platform_.Clock() - began;
}

void Engine::ReadClock() {
  if (replaying_) {
    if (timeAt_ < source_->times.size()) {
      now_ = source_->times[timeAt_++];
    } else {
      replayStop_ = true;
      // A kept round cut short ends as Escape ends it; its time goes on at
      // half a frame a reading so the timed waits after the end still end.
      if (playingRound_) now_ += 1.0 / 90;
    }
    return;
  }
  now_ = platform_.Clock() - held_;
  if (round_.tape.recording) now_ = OnRoundGrid(now_);
  tape_.NoteTime(now_);
  round_.tape.NoteTime(now_);
}

}  // namespace play
