// Where every control of the menu, the options screen, the tournament setup
// and the name entry sits, its tool tip, and which handler it runs.
#include "layout/screen_layout.h"
#include "shell/frm_main.h"

namespace shell {

namespace {

namespace screen = layout::screen;

// lblMain(0..10): the five fields, then the six words.
constexpr plat::Rect MenuArea(int i) { return i < 5 ? screen::kFieldAreas[i] : screen::kMenuWords[i - 5].area; }

// An omitted tip assigns an empty string, which clears any tip set earlier.
void PlaceToggle(plat::Toggle& t, plat::Rect r, std::string_view tip = {}) {
  t.rect = r;
  t.toolTip.assign(tip);
}

// Option control k of the options screen's table.
void PlaceOption(plat::Toggle& t, int k, std::string_view tip = {}) { PlaceToggle(t, screen::OptionToggleRect(k), tip); }

// Makes the label a transparent area at r, so the screen's picture beneath shows through it.
void PlaceArea(plat::Label& l, plat::Rect r, std::string_view tip = {}) {
  l.rect = r;
  l.transparent = true;
  l.toolTip.assign(tip);
}

}  // namespace

// Builds the main menu on picSelect: the eleven lblMain areas, the four shooter buttons with a
// class label each, and the order the focus takes without the mouse. Each area passes its index to
// lblMain_MouseMove, lblMain_MouseDown and lblMain_MouseUp, so those handlers tell the areas apart
// by that number alone.
void FrmMain::SetUpMenu() {
  // The index fixes both place and tip. Indices 0 to 4 are the fields and get "Practice this
  // Field"; 5 to 10 are the words and get no tip. For example, i = 7 takes kMenuWords[2].area.
  for (int i = 0; i < 11; ++i) {
    plat::Label& area = menu.lblMain[static_cast<std::size_t>(i)];
    PlaceArea(area, MenuArea(i), i < 5 ? "Practice this Field" : "");
    // i is captured by value, so each closure keeps its own area's index.
    area.onMouseMove = [this, i](int, int, float, float) { lblMain_MouseMove(i); };
    area.onMouseDown = [this, i](int, int, float, float) { lblMain_MouseDown(i); };
    area.onMouseUp = [this, i](int, int, float, float) { lblMain_MouseUp(i); };
    picSelect.Add(area);
  }
  const plat::TextStyle nameStyle{plat::FontFace::Sans, 13};
  for (int i = 0; i < 4; ++i) {
    plat::Toggle& opt = menu.optName[static_cast<std::size_t>(i)];
    opt.rect = screen::ShooterButton(i);
    opt.transparent = false;
    opt.backColor = plat::kBlack;
    opt.foreColor = plat::kWhite;
    opt.SetStyle(nameStyle);
    // Placeholder captions are set here, kNoShooter for the button and "Class D" for the label.
    opt.SetCaption(kNoShooter);
    opt.visible = false;  // shown at the end of the set-up
    opt.onMouseUp = [this, i](int button, int, float, float) { optName_MouseUp(i, button); };
    menu.nameGroup.Add(opt);
    picSelect.Add(opt);
    plat::Label& score = menu.lblScores[static_cast<std::size_t>(i)];
    score.rect = screen::ClassLabel(i);
    score.transparent = false;
    score.backColor = plat::kBlack;
    score.foreColor = plat::kWhite;
    score.SetStyle(plat::TextStyle{plat::FontFace::Sans, 11});
    score.SetCaption("Class D");
    picSelect.Add(score);
  }
  // The first shooter starts selected.
  menu.optName[0].SetValue(1);
  // Movement over the menu where no area lies runs picSelect_MouseMove.
  picSelect.onMouseMove = [this](int, int, float, float) { picSelect_MouseMove(); };
  // Moving over the menu without the mouse lights what the focus reaches,
  // as the pointer does; the fields first, then the words, then the
  // shooters.
  for (int i = 0; i < 11; ++i) menu.lblMain[static_cast<std::size_t>(i)].onGotFocus = [this, i] { lblMain_MouseMove(i); };
  // Focus on a shooter button runs picSelect_MouseMove, as the pointer over the menu's background
  // does.
  for (plat::Toggle& opt : menu.optName) opt.onGotFocus = [this] { picSelect_MouseMove(); };
  // Focus goes through the eleven areas in index order, then the four shooters.
  for (plat::Label& area : menu.lblMain) picSelect.focusOrder.push_back(&area);
  for (plat::Toggle& opt : menu.optName) picSelect.focusOrder.push_back(&opt);
  // Without the mouse, the focus starts on the first field.
  picSelect.focused = &menu.lblMain[0];
}

// Places each toggle of the options screen at its slot in the options table, wires its handler,
// and puts grouped toggles (round size, skill, word, gender) in their group. The pair boxes stay
// ungrouped. A slot is a base constant plus the index, e.g. kSkillToggles + 2 for the third skill.
void FrmMain::SetUpOptionToggles() {
  OptionsControls& o = options;
  PlaceOption(o.chkFullScreen, screen::kFullScreenToggle, "Toggle Full Screen Mode");
  o.chkFullScreen.onMouseUp = [this](int b, int, float, float) { chkFullScreen_MouseUp(b); };
  for (int i = 0; i < 2; ++i) {
    PlaceOption(o.optRoundSize[i], screen::kRoundSizeToggles + i);
    o.optRoundSize[i].onMouseUp = [this, i](int, int, float, float) { optRoundSize_MouseUp(i); };
    o.roundSizeGroup.Add(o.optRoundSize[i]);
  }
  for (int i = 0; i < 5; ++i) {
    PlaceOption(o.chkPairs[i], screen::kPairsToggles + i);
    o.chkPairs[i].onMouseUp = [this, i](int, int, float, float) { chkPairs_MouseUp(i); };
  }
  for (int i = 0; i < 3; ++i) {
    PlaceOption(o.optSkill[i], screen::kSkillToggles + i);
    o.optSkill[i].onClick = [this, i] { optSkill_Click(i); };
    o.skillGroup.Add(o.optSkill[i]);
    PlaceOption(o.optWord[i], screen::kWordToggles + i);
    o.optWord[i].onMouseUp = [this, i](int, int, float, float) { optWord_MouseUp(i); };
    o.wordGroup.Add(o.optWord[i]);
  }
  for (int i = 0; i < 2; ++i) {
    PlaceOption(o.optGender[i], screen::kGenderToggles + i);
    o.optGender[i].onMouseUp = [this, i](int, int, float, float) { optGender_MouseUp(i); };
    o.genderGroup.Add(o.optGender[i]);
  }
  // The five option check boxes, in the table's order: each holds one field
  // of the current shooter.
  const struct {
    // field points to an int16_t member of ShooterSlot, so one loop can wire all five boxes.
    plat::Toggle* box;
    const char* tip;
    std::int16_t play::ShooterSlot::*field;
  } checks[] = {
      {&o.chkPatterning, "Display Shotgun Patterns", &play::ShooterSlot::patterning},
      {&o.chkTracking, "Show Clay Trails", &play::ShooterSlot::tracking},
      {&o.chkHintLine, "Point to Traps", &play::ShooterSlot::hintLine},
      {&o.chkTrapHint, "Display Trap Locators", &play::ShooterSlot::trapHint},
      {&o.chkPatternClear, "Clear Patterns after Shooting", &play::ShooterSlot::autoclear},
  };
  // The boxes take consecutive slots from kAidToggles in the order of checks[], so reordering the
  // array moves the boxes on screen.
  int aid = screen::kAidToggles;
  for (const auto& c : checks) {
    PlaceOption(*c.box, aid++, c.tip);
    // box and field are captured by value, while ps().Shooter() is looked up at click time. The
    // box therefore writes into whichever shooter is current when it is clicked.
    c.box->onClick = [this, box = c.box, field = c.field] { ps().Shooter().*field = static_cast<std::int16_t>(box->Value()); };
  }
  PlaceOption(o.chkCaptions, screen::kCaptionsToggle, "Show What the Sounds Say");
  o.chkCaptions.onClick = [this] { chkCaptions_Click(); };
  PlaceOption(o.chkInvertY, screen::kInvertYToggle, "Invert Y-Axis of Mouse");
  // Stored as a sign: checked gives -1, unchecked 1.
  o.chkInvertY.onClick = [this] { ps().Shooter().invertY = options.chkInvertY.Value() ? -1 : 1; };
}

// Sets up the toggles first, then the scroll bars, the choke circle, the lists and the buttons.
// Drawing order and Tab order are two separate lists below, so a new control must go into both,
// and into ApplyToggleLooks if it is a toggle.
void FrmMain::SetUpOptions() {
  OptionsControls& o = options;
  SetUpOptionToggles();
  o.scrChoke.rect = screen::kChokeScroll;
  // Choke settings run from 0 to 12.
  o.scrChoke.SetRange(0, 12);
  o.scrChoke.onChange = [this] { scrChoke_Change(); };
  o.shpChoke.kind = plat::Shape::Kind::Circle;
  o.shpChoke.fillColor = plat::Rgb(192, 192, 192);
  o.shpChoke.borderColor = plat::Rgb(255, 0, 0);
  // The circle starts set for choke 0.
  SetChokeCircle(0);
  o.hscGunSens.rect = screen::kGunSensScroll;
  // Gun sensitivity runs from 5 to 80.
  o.hscGunSens.SetRange(5, 80);
  o.hscGunSens.onChange = [this] { hscGunSens_Change(); };
  o.lblGunSens.rect = screen::kGunSensLabel;
  o.lblGunSens.align = plat::Align::Center;
  o.lblGunSens.foreColor = plat::Rgb(28, 20, 12);
  o.lblGunSens.SetStyle(plat::TextStyle{plat::FontFace::SansBold, 12});
  o.cmbSeason.rect = screen::kSeasonList;
  o.cmbSeason.toolTip = "Change Game Artwork";
  o.cmbSeason.onClick = [this] { cmbSeason_Click(); };
  o.cmbPlayer.rect = screen::kPlayerList;
  o.cmbPlayer.toolTip = "Change Current Player";
  o.cmbPlayer.onClick = [this] { cmbPlayer_Click(); };
  o.cmbScaling.rect = screen::kScalingList;
  o.cmbScaling.toolTip = "How the Picture Fills the Screen";
  // The list index follows this order: 0 Sharp, 1 Integer, 2 Actual.
  for (const char* name : {"Sharp", "Integer", "Actual"}) o.cmbScaling.AddItem(name);
  o.cmbScaling.onClick = [this] { cmbScaling_Click(); };
  for (int i = 0; i < 3; ++i) {
    PlaceArea(o.lblOptions[i], screen::kOptionButtons[i]);
    o.lblOptions[i].onClick = [this, i] { lblOptions_Click(i); };
  }
  PlaceArea(o.lblControls, screen::kControlsButton, "Keys, Buttons and Volumes");
  o.lblControls.onClick = [this] { lblControls_Click(); };
  // The drawing list holds controls that the Tab order leaves out, among them the choke circle and
  // the sensitivity label. The Tab order puts lblOptions[0] last, after 1 and 2.
  for (plat::Control* c : std::initializer_list<plat::Control*>{
           &o.chkFullScreen, &o.optRoundSize[0], &o.optRoundSize[1], &o.chkPairs[0], &o.chkPairs[1], &o.chkPairs[2],
           &o.chkPairs[3], &o.chkPairs[4], &o.optSkill[0], &o.optSkill[1], &o.optSkill[2], &o.scrChoke, &o.shpChoke,
           &o.hscGunSens, &o.lblGunSens, &o.chkInvertY, &o.chkPatterning, &o.chkTracking, &o.chkHintLine,
           &o.chkTrapHint, &o.chkPatternClear, &o.optWord[0], &o.optWord[1], &o.optWord[2], &o.optGender[0],
           &o.optGender[1], &o.lblOptions[0], &o.lblOptions[1], &o.lblOptions[2], &o.chkCaptions, &o.lblControls, &o.cmbSeason, &o.cmbPlayer, &o.cmbScaling})
    picOptions.Add(*c);  // the lists last: an open list lies over everything
  // Tab goes down each column of the card in turn, then along the bottom;
  // Escape (the pad's B) is Done.
  for (plat::Control* c : std::initializer_list<plat::Control*>{
           &o.chkFullScreen, &o.optRoundSize[0], &o.optRoundSize[1], &o.chkPairs[0], &o.chkPairs[1], &o.chkPairs[2],
           &o.chkPairs[3], &o.chkPairs[4], &o.optSkill[0], &o.optSkill[1], &o.optSkill[2], &o.scrChoke, &o.hscGunSens,
           &o.chkInvertY, &o.chkPatterning, &o.chkTracking, &o.chkHintLine, &o.chkTrapHint, &o.chkPatternClear,
           &o.optWord[0], &o.optWord[1], &o.optWord[2], &o.optGender[0], &o.optGender[1], &o.cmbSeason, &o.cmbPlayer,
           &o.cmbScaling, &o.lblOptions[1], &o.lblOptions[2], &o.lblOptions[0]})
    picOptions.focusOrder.push_back(c);
  // Back does what a click on the first options button does.
  picOptions.onBack = [this] { lblOptions_Click(0); };
}

// Lays out four rows, each a chkTourney box and a chkAllowed box, plus the Cancel and Start areas.
// Of the row boxes, only chkAllowed gets a handler here; chkTourney gets just its place and tip.
void FrmMain::SetUpTourney() {
  for (int i = 0; i < 4; ++i) {
    plat::Toggle& shooter = tourney.chkTourney[static_cast<std::size_t>(i)];
    PlaceToggle(shooter, screen::TourneyBox(i), "Add or Remove Shooters");
    picTourney.Add(shooter);
    plat::Toggle& allowed = tourney.chkAllowed[static_cast<std::size_t>(i)];
    PlaceToggle(allowed, screen::AllowedBox(i), "Change Clay Options");
    allowed.onClick = [this, i] { chkAllowed_Click(i); };
    picTourney.Add(allowed);
  }
  PlaceArea(tourney.lblCancelTourney, screen::kTourneyCancel, "Cancel the Tournament");
  tourney.lblCancelTourney.onClick = [this] { lblCancelTourney_Click(); };
  PlaceArea(tourney.lblDoTourney, screen::kTourneyStart, "Start the Tournament");
  tourney.lblDoTourney.onClick = [this] { lblDoTourney_Click(); };
  picTourney.Add(tourney.lblCancelTourney);
  picTourney.Add(tourney.lblDoTourney);
  // Without the mouse: the focus starts on Start; Escape (the pad's B) cancels.
  picTourney.focused = &tourney.lblDoTourney;
  // Back cancels, exactly as the Cancel area does.
  picTourney.onBack = [this] { lblCancelTourney_Click(); };
}

// Both a press in the name box and a click on Done end in lblNameDone_Click. Key presses on the
// form go to frmPlayer_KeyPress.
void FrmMain::SetUpNameEntry() {
  NameEntry& n = nameEntry;
  n.txtPlayerName.rect = screen::kNameBox;
  n.txtPlayerName.border = false;
  n.txtPlayerName.backColor = plat::kBlack;
  n.txtPlayerName.foreColor = plat::kWhite;
  n.txtPlayerName.style = plat::TextStyle{plat::FontFace::Sans, 14};
  // With the pad alone: the D-pad writes the name letter by letter, A finishes.
  n.txtPlayerName.padLetters = true;
  n.txtPlayerName.onPress = [this] { lblNameDone_Click(); };
  PlaceArea(n.lblNameDone, screen::kNameDone);
  n.lblNameDone.onClick = [this] { lblNameDone_Click(); };
  n.frmPlayer.Add(n.txtPlayerName);
  n.frmPlayer.Add(n.lblNameDone);
  n.frmPlayer.onKeyPress = [this](int c) { frmPlayer_KeyPress(c); };
}

// The pictures of the toggles, once loaded; a missing picture leaves the
// drawn look.
void FrmMain::ApplyToggleLooks() {
  // An empty surface leaves the pointer null, so the toggle keeps its drawn look. The toggle keeps
  // a pointer, not a copy, so pictures must stay loaded and in place while the toggles draw.
  auto look = [](plat::Toggle& t, const plat::Surface& plain, const plat::Surface& pressed) {
    t.plainPicture = plain.Empty() ? nullptr : &plain;
    t.pressedPicture = pressed.Empty() ? nullptr : &pressed;
  };
  OptionsControls& o = options;
  const Pictures& p = pictures;
  // Check boxes take the check22 pair of pictures and option buttons the option22 pair.
  for (plat::Toggle* t : {&o.chkFullScreen, &o.chkInvertY, &o.chkPatterning, &o.chkTracking, &o.chkHintLine,
                          &o.chkTrapHint, &o.chkPatternClear, &o.chkPairs[0], &o.chkPairs[1], &o.chkPairs[2],
                          &o.chkPairs[3], &o.chkPairs[4], &o.chkCaptions})
    look(*t, p.check22, p.check22On);
  for (plat::Toggle* t : {&o.optRoundSize[0], &o.optRoundSize[1], &o.optSkill[0], &o.optSkill[1], &o.optSkill[2],
                          &o.optWord[0], &o.optWord[1], &o.optWord[2], &o.optGender[0], &o.optGender[1]})
    look(*t, p.option22, p.option22On);
  // Both boxes of each tournament row take the check20 pair.
  for (int i = 0; i < 4; ++i) {
    look(tourney.chkTourney[static_cast<std::size_t>(i)], p.check20, p.check20On);
    look(tourney.chkAllowed[static_cast<std::size_t>(i)], p.check20, p.check20On);
  }
}

}  // namespace shell
