// Test-only access to the main window's screens and state, which the shell
// tests drive and read. The program itself uses FrmMain's public part.
#pragma once

#include "shell/frm_main.h"

namespace shell {

class TestFrmMain : public FrmMain {
 public:
  using FrmMain::FrmMain;
  using FrmMain::sheet;
  using FrmMain::progress;
  using FrmMain::history;
  using FrmMain::ini;
  using FrmMain::picSelect;
  using FrmMain::picIntro;
  using FrmMain::options;
  using FrmMain::picOptions;
  using FrmMain::picControls;
  using FrmMain::controls;
  using FrmMain::menu;
  using FrmMain::ps;
  using FrmMain::picTourney;
  using FrmMain::engine;
  using FrmMain::nameEntry;
  using FrmMain::hoverIndex;
  using FrmMain::screen;
  using FrmMain::tourney;
  using FrmMain::twipsPerPixelX;
  using FrmMain::shellReady;
  using FrmMain::runTournament;
  using FrmMain::fullScreen;
  using FrmMain::closing;
  using FrmMain::menuPressed;
  using FrmMain::hoverCleared;
  using FrmMain::ShowMenu;
  using FrmMain::DrawTourneyInfo;
  using FrmMain::LoadTitleCardArt;
  using FrmMain::LoadArtwork;
  using FrmMain::LoadMenuPicture;
};

}  // namespace shell
