// The game in a real window: `pellory` from the program folder on an X
// server of its own (Xvfb, at 1024 x 768 and at 3840 x 2160), with a fresh
// settings folder, driven as a user would with xdotool at the scaled
// picture's positions and checked with screenshots of the whole screen. A
// first run: the first-run message, the name question (boxes in the
// picture, answered with Enter), typing a name, the
// options screen (and its message when no kind of target is allowed), then
// the menu and Exit. A desktop with large text and Full Screen Mode stored
// goes straight to the menu. An evening's start: the first run, a practice
// and its card, a second practice to its first shot, the play view's frame
// checked on both. Every wait polls for the state it expects, with a
// generous limit, so a loaded machine only makes it slower.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "formats/image_io.h"
#include "formats/ini_store.h"
#include "platform/picture_view.h"
#include "platform/platform.h"
#include "layout/screen_layout.h"
#include "layout/sheet_layout.h"
#include "raster/surface.h"
#include "shell/shell_fixture.h"

extern char** environ;

namespace shell {
namespace {

namespace fs = std::filesystem;

// Whether a sanitized game's output reports nothing but leaks made from a
// module already unloaded at exit (the X server's GL driver now and then
// leaves a few bytes there that no suppression can name): no memory or
// undefined-behaviour error, and every leak's first caller "<unknown module>"
// or an address without a name that the symbolizer, the module gone, puts in
// the sanitizer's own runtime.
bool OnlyUnnamedLeaks(const std::string& log) {
  if (log.find("LeakSanitizer: detected memory leaks") == std::string::npos) return false;
  if (log.find("ERROR: AddressSanitizer") != std::string::npos || log.find("runtime error:") != std::string::npos)
    return false;
  std::istringstream lines(log);
  std::string line;
  bool inLeak = false;
  while (std::getline(lines, line)) {
    if (line.find(" leak of ") != std::string::npos) inLeak = true;
    if (inLeak && line.find("#1 ") != std::string::npos) {
      const bool unknown = line.find("(<unknown module>)") != std::string::npos;
      const bool unnamedInRuntime = line.find(" in ") == std::string::npos && line.find("/libasan.so") != std::string::npos;
      if (!unknown && !unnamedInRuntime) return false;
      inLeak = false;
    }
  }
  return true;
}

using Clock = std::chrono::steady_clock;

constexpr auto kLimit = std::chrono::seconds(150);  // for any one state to appear

// --- processes -------------------------------------------------------------------

// The environment of this process with `set` replacing or adding entries
// and the names in `drop` removed.
std::vector<std::string> Environment(const std::vector<std::string>& set, const std::vector<std::string>& drop) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry(*e);
    const std::string name = entry.substr(0, entry.find('='));
    bool skip = false;
    for (const std::string& d : drop) skip = skip || d == name;
    for (const std::string& s : set) skip = skip || s.substr(0, s.find('=')) == name;
    if (!skip) env.push_back(entry);
  }
  env.insert(env.end(), set.begin(), set.end());
  return env;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> p;
  for (std::string& s : strings) p.push_back(s.data());
  p.push_back(nullptr);
  return p;
}

// A started program, stopped (TERM, then KILL) and reaped when it goes.
class Process {
 public:
  Process() = default;
  // `keepFd` is handed to the program as descriptor 3 (-1: none).
  Process(std::vector<std::string> argv, std::vector<std::string> env, const std::string& log, int keepFd = -1) {
    std::vector<char*> a = Pointers(argv), e = Pointers(env);
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
      // Its own process group, so that stopping it reaches anything it
      // started; and it goes when the test does, however the test ends.
      setpgid(0, 0);
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (getppid() != parent) _exit(127);
      const int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
      dup2(in, 0);
      dup2(out, 1);
      dup2(out, 2);
      if (keepFd == 3) fcntl(3, F_SETFD, 0);
      else if (keepFd >= 0) dup2(keepFd, 3);
      execve(a[0], a.data(), e.data());
      _exit(127);
    }
    if (out >= 0) close(out);
  }
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  Process& operator=(Process&& o) noexcept {
    Stop();
    pid_ = o.pid_;
    o.pid_ = -1;
    return *this;
  }
  ~Process() { Stop(); }

  bool Started() const { return pid_ > 0; }
  // The exit status once the program has ended by itself within `limit`.
  std::optional<int> WaitExit(std::chrono::seconds limit) {
    const auto until = Clock::now() + limit;
    while (pid_ > 0 && Clock::now() < until) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return status;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return std::nullopt;
  }
  bool Running() {
    if (pid_ <= 0) return false;
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == 0) return true;
    if (done == pid_) ended_ = status;
    pid_ = -1;
    return false;
  }
  // How it ended, once Running() saw it end (wait status).
  std::optional<int> Ended() const { return ended_; }
  void Stop() {
    if (pid_ <= 0) return;
    kill(-pid_, SIGTERM);
    if (!WaitExit(std::chrono::seconds(5))) {
      kill(-pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  std::optional<int> ended_;
};

// Runs a short command to its end (at most 60 s) and returns its output.
std::string Command(std::vector<std::string> argv, const std::vector<std::string>& env, int* status = nullptr) {
  argv.insert(argv.begin(), {"/usr/bin/timeout", "60"});
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return "";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  std::vector<std::string> e = env;
  std::vector<char*> a = Pointers(argv), ep = Pointers(e);
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, a[0], &actions, nullptr, a.data(), ep.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string text;
  char buf[65536];
  for (ssize_t n; !failed && (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
  close(out[0]);
  int st = -1;
  if (!failed) waitpid(pid, &st, 0);
  if (status) *status = st;
  return text;
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// --- the X server's windows and screen --------------------------------------------------

struct Window {
  std::string id;
  std::string name;
  std::string wmClass;
  int width = 0, height = 0;
};

// The top-level windows, from xwininfo's list of the root's children.
std::vector<Window> TopWindows(const std::vector<std::string>& env) {
  std::vector<Window> list;
  const std::string text = Command({"/usr/bin/xwininfo", "-root", "-children"}, env);
  static const std::regex line(R"re(^\s*(0x[0-9a-f]+) "([^"]*)": \(([^)]*)\)\s+(\d+)x(\d+)\+)re");
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    const std::string l = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? text.size() : end + 1;
    std::smatch m;
    if (std::regex_search(l, m, line)) list.push_back({m[1], m[2], m[3], std::stoi(m[4]), std::stoi(m[5])});
  }
  return list;
}

std::uint32_t Be32(const std::string& b, std::size_t at) {
  return (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

int Shift(std::uint32_t mask) {
  int s = 0;
  while (mask && !(mask & 1)) mask >>= 1, ++s;
  return s;
}

// A whole-screen dump in X window dump format (ZPixmap, 24 or 32 bits per
// pixel, either byte order) as a surface.
bool ParseXwd(const std::string& b, plat::Surface& out) {
  if (b.size() < 100) return false;
  const std::uint32_t headerSize = Be32(b, 0), format = Be32(b, 8), width = Be32(b, 16), height = Be32(b, 20);
  const std::uint32_t byteOrder = Be32(b, 28), bpp = Be32(b, 44), bytesPerLine = Be32(b, 48);
  const std::uint32_t red = Be32(b, 56), green = Be32(b, 60), blue = Be32(b, 64), colours = Be32(b, 76);
  if (format != 2 || (bpp != 32 && bpp != 24) || width == 0 || height == 0 || width > 8192 || height > 8192)
    return false;
  const std::size_t pixels = headerSize + 12ull * colours;
  if (b.size() < pixels + static_cast<std::size_t>(bytesPerLine) * height) return false;
  out.Reset(static_cast<int>(width), static_cast<int>(height));
  const int bytes = static_cast<int>(bpp / 8);
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x) {
      const std::size_t at = pixels + static_cast<std::size_t>(y) * bytesPerLine + x * bytes;
      std::uint32_t v = 0;
      for (int k = 0; k < bytes; ++k) {
        const std::uint32_t byte = static_cast<unsigned char>(b[at + k]);
        v |= byteOrder == 0 ? byte << (8 * k) : byte << (8 * (bytes - 1 - k));
      }
      out.Set(static_cast<int>(x), static_cast<int>(y),
              plat::Rgb(static_cast<int>((v & red) >> Shift(red)), static_cast<int>((v & green) >> Shift(green)),
                        static_cast<int>((v & blue) >> Shift(blue))));
    }
  return true;
}

// Whether each channel of a and b is within `tolerance`.
bool Near(plat::Pixel a, plat::Pixel b, int tolerance) {
  for (int s = 0; s < 24; s += 8)
    if (std::abs(static_cast<int>((a >> s) & 255) - static_cast<int>((b >> s) & 255)) > tolerance) return false;
  return true;
}

// The share of the pixels of `reference`, placed at `at` in the 640 x 480
// picture shown as `view`, that `shot` shows within a small distance, 0..1.
double Likeness(const plat::Surface& shot, const plat::PictureView& view, plat::Point at,
                const plat::Surface& reference) {
  if (shot.Empty() || reference.Empty()) return 0;
  long near = 0, all = 0;
  for (int y = 0; y < reference.Height(); y += 2)
    for (int x = 0; x < reference.Width(); x += 2) {
      const plat::Point s = plat::PictureToScreen(view, {at.x + x, at.y + y});
      const plat::Pixel a = shot.Get(s.x, s.y), b = reference.Row(y)[x];
      near += Near(a, b, 40);
      ++all;
    }
  return all ? static_cast<double>(near) / static_cast<double>(all) : 0;
}

class RealWindow : public ::testing::TestWithParam<plat::Size> {
 protected:
  void SetUp() override {
    screenW_ = GetParam().width;
    screenH_ = GetParam().height;
    view_ = plat::FitPicture(screenW_, screenH_, 640, 480, plat::Scaling::Sharp);
    for (const char* tool : {"/usr/bin/Xvfb", "/usr/bin/xdotool", "/usr/bin/xwd", "/usr/bin/xwininfo"})
      ASSERT_TRUE(fs::exists(tool)) << tool << " is missing: run scripts/setup.sh";
    program_ = std::string(PEL_BIN_DIR) + "/pellory";
    ASSERT_TRUE(fs::exists(program_)) << "build pellory first";
    const std::string size = std::to_string(screenW_) + "x" + std::to_string(screenH_);
    work_ = fs::temp_directory_path() / ("pellory-e2e-" + std::to_string(getpid()) + "-" + size);
    fs::remove_all(work_);
    fs::create_directories(work_ / "config");
    shots_ = fs::path(PEL_BIN_DIR).parent_path() / "tests" / ("e2e_window_" + size);
    fs::create_directories(shots_);
    for (const char* name : {"0m.bmp", "options.bmp", "player.bmp", "playview.bmp", "stats.bmp", "sprites.bmp"}) {
      plat::Surface s;
      ASSERT_TRUE(plat::LoadBmp(std::string(PEL_BIN_DIR) + "/" + name, s)) << name;
      reference_.push_back(s);
    }
    StartServer();
  }

  void TearDown() override {
    game_.Stop();
    server_.Stop();
    fs::remove_all(work_);
  }

  // Xvfb picks a free display number and writes it to the pipe we give it.
  void StartServer() {
    int fds[2];
    ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
    server_ = Process({"/usr/bin/Xvfb", "-displayfd", "3", "-screen", "0",
                       std::to_string(screenW_) + "x" + std::to_string(screenH_) + "x24", "-nolisten", "tcp",
                       "-noreset"},
                      Environment({}, {}), (work_ / "xvfb.log").string(), fds[1]);
    close(fds[1]);
    ASSERT_TRUE(server_.Started());
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start: " << ReadText(work_ / "xvfb.log");
    display_ = ":" + number;
    xenv_ = Environment({"DISPLAY=" + display_}, {"SDL_VIDEODRIVER"});
  }

  void StartGame() {
    const std::string home = (work_ / "config").string();
    std::vector<std::string> set = {"DISPLAY=" + display_, "XDG_CONFIG_HOME=" + home, "HOME=" + work_.string(),
                                    "SDL_AUDIODRIVER=dummy"};
    // A sanitized build does not count what the system's libraries keep.
    if (!std::getenv("LSAN_OPTIONS")) set.push_back("LSAN_OPTIONS=suppressions=" PEL_SOURCE_DIR "/cmake/lsan.supp");
#if defined(__SANITIZE_ADDRESS__)
    // Sanitized, the game draws through SDL's software renderer into the X
    // server's own framebuffer, so no GL driver is loaded: the X server's GL
    // driver is unloaded at exit and now and then leaves leaks that no rule
    // can tell from ours.
    set.insert(set.end(), {"SDL_RENDER_DRIVER=software", "SDL_FRAMEBUFFER_ACCELERATION=0"});
#endif
    game_ = Process({program_}, Environment(set, {"SDL_VIDEODRIVER"}), (work_ / "pellory.log").string());
    ASSERT_TRUE(game_.Started());
  }

  // Polls `ready` until it holds, the game ends, or the limit passes.
  bool WaitFor(const std::string& what, const std::function<bool()>& ready) {
    const auto until = Clock::now() + kLimit;
    while (Clock::now() < until) {
      if (ready()) return true;
      if (!game_.Running()) {
        const std::optional<int> st = game_.Ended();
        ADD_FAILURE() << "the game ended while waiting for " << what << " (wait status "
                      << (st ? std::to_string(*st) : std::string("unknown")) << "); its output:\n" << Log();
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    Shot(("timeout_" + what).c_str());
    ADD_FAILURE() << "no " << what << " within " << kLimit.count() << " s";
    return false;
  }

  std::string Log() { return ReadText(work_ / "pellory.log"); }

  const plat::Surface& Screen() {
    ParseXwd(Command({"/usr/bin/xwd", "-root", "-silent"}, xenv_), screen_);
    return screen_;
  }

  void Shot(const char* name) { plat::SavePng((shots_ / (std::string(name) + ".png")).string(), Screen()); }

  std::optional<Window> MainWindow() {
    for (const Window& w : TopWindows(xenv_))
      if (w.name == "Pellory" && w.wmClass.find("pellory") != std::string::npos) return w;
    return std::nullopt;
  }
  // A message box of the game: drawn in the middle of its picture, found by
  // its brass edge with the title strip under its top and the shadow under
  // its bottom; its size in picture pixels.
  std::optional<Window> MessageBox() {
    const plat::Surface& shot = Screen();
    const plat::MessageBoxColors& c = plat::kMessageBoxColors;
    int top = -1, bottom = -1;
    for (int y = 0; y + 4 < 480; ++y) {
      if (!RowIs(shot, y, 230, c.border)) continue;
      if (top < 0 && RowIs(shot, y + 4, 300, c.buttonBackground)) top = y;
      if (RowIs(shot, y + 3, 230, c.shadow)) bottom = y;
    }
    if (top < 0 || bottom - top < 40) return std::nullopt;
    Window box;
    box.name = "message box";
    box.width = 180;  // at least what is looked at
    box.height = bottom - top + 1;
    return box;
  }
  // Whether row y of the picture is `colour` from x = from to 410.
  bool RowIs(const plat::Surface& shot, int y, int from, plat::Pixel colour) const {
    for (int x = from; x <= 410; x += 10) {
      const plat::Point at = plat::PictureToScreen(view_, {x, y});
      if (!Near(shot.Get(at.x, at.y), colour, 24)) return false;
    }
    return true;
  }

  // A box that is not `previous` (told apart by its height).
  Window WaitForBox(const std::string& what, const std::optional<Window>& previous = std::nullopt) {
    Window box;
    WaitFor(what, [&] {
      const std::optional<Window> b = MessageBox();
      if (!b || (previous && b->height == previous->height)) return false;
      box = *b;
      return true;
    });
    return box;
  }

  // Enter answers a box with its default button.
  void Answer(const Window&) {
    const std::optional<Window> game = MainWindow();
    ASSERT_TRUE(game.has_value());
    Command({"/usr/bin/xdotool", "windowfocus", "--sync", game->id, "key", "Return"}, xenv_);
  }

  // The screens are centred in the 640 x 480 picture, which is scaled to
  // the screen.
  double LooksLike(int reference) {
    const plat::Surface& r = reference_[static_cast<std::size_t>(reference)];
    return Likeness(Screen(), view_, {(640 - r.Width()) / 2, (480 - r.Height()) / 2}, r);
  }
  // Clicks at (x, y) of the picture.
  void Click(int x, int y) {
    const plat::Point s = plat::PictureToScreen(view_, {x, y});
    Command({"/usr/bin/xdotool", "mousemove", "--sync", std::to_string(s.x), std::to_string(s.y), "click", "1"},
            xenv_);
  }

  // The least share of any of the play view's frame regions that the
  // screen shows as its artwork has them, 0..1.
  double PlayViewLike() {
    const plat::Surface& shot = Screen();
    const plat::Surface& art = reference_[kPlayView];
    double least = 1;
    for (const testing::ArtRegion& r : testing::kPlayViewRegions) {
      plat::Surface part(r.rect.w, r.rect.h);
      plat::BlitCopy(part, 0, 0, art, r.rect);
      least = std::min(least, Likeness(shot, view_, {r.rect.x, r.rect.y}, part));
    }
    return least;
  }
  // Keys to the game's window.
  void Key(const std::string& key) {
    const std::optional<Window> game = MainWindow();
    ASSERT_TRUE(game.has_value());
    Command({"/usr/bin/xdotool", "windowfocus", "--sync", game->id, "key", key}, xenv_);
  }
  // A click of `button` where the pointer is.
  void ClickHere(int button) { Command({"/usr/bin/xdotool", "click", std::to_string(button)}, xenv_); }
  // Writes the screen to PEL_SHOTS_DIR, when set, for people to look at.
  void ShotForPeople(const std::string& name) {
    const char* dir = std::getenv("PEL_SHOTS_DIR");
    if (dir == nullptr || *dir == '\0') return;
    fs::create_directories(dir);
    plat::SavePng((fs::path(dir) / (name + "_" + std::to_string(screenW_) + "x" + std::to_string(screenH_) + ".png"))
                      .string(),
                  Screen());
  }
  // Through a first run to the menu: the two boxes, the name, and the
  // options with Single and the shot patterns ticked.
  void FirstRunToTheMenu(const std::string& name) {
    const Window firstRun = WaitForBox("first-run message");
    ASSERT_GT(firstRun.height, 0);
    Answer(firstRun);
    const Window question = WaitForBox("name question", firstRun);
    ASSERT_GT(question.height, 0);
    Answer(question);
    ASSERT_TRUE(WaitFor("name entry", [&] { return !MessageBox() && LooksLike(kNameEntry) > 0.6; }));
    const std::optional<Window> game = MainWindow();
    ASSERT_TRUE(game.has_value());
    Command({"/usr/bin/xdotool", "windowfocus", "--sync", game->id}, xenv_);
    Command({"/usr/bin/xdotool", "type", "--delay", "40", name}, xenv_);
    Command({"/usr/bin/xdotool", "key", "Return"}, xenv_);
    ASSERT_TRUE(WaitFor("options screen", [&] { return LooksLike(kOptions) > 0.6; }));
    Click(61, 313);   // Single
    Click(389, 89);   // Show Shot Patterns
    Click(518, 462);  // Done
    ASSERT_TRUE(WaitFor("menu", [&] { return !MessageBox() && LooksLike(kMenu) > 0.6; }));
  }
  // Call, mount once the target is out (the trap throws within 3 s of the
  // call), fire at once: a shot, a miss unless the target is at the aim.
  void CallMountFire() {
    const plat::Point aim = plat::PictureToScreen(view_, {320, 200});
    Command({"/usr/bin/xdotool", "mousemove", "--sync", std::to_string(aim.x), std::to_string(aim.y)}, xenv_);
    ClickHere(3);
    std::this_thread::sleep_for(std::chrono::milliseconds(3200));
    ClickHere(3);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ClickHere(1);
  }

  // Whether the "Loading Traps..." banner shows over the field, with the
  // aim where a practice starts it.
  bool LoadingBannerShows() {
    const plat::Rect banner = layout::sheet::kLoadingBanner;
    plat::Surface part(banner.w, banner.h);
    plat::BlitCopy(part, 0, 0, reference_[kSprites], banner);
    return Likeness(Screen(), view_, {layout::screen::kView.x + 190, layout::screen::kView.y + 140}, part) > 0.6;
  }
  // Whether the presentation's label holds a long caption ("Setting
  // Traps..."), not the short name of a presentation (" Single"): white
  // text past the name's end on the label's black.
  bool SettingTraps() {
    const plat::Surface& shot = Screen();
    const plat::Rect label = layout::screen::kFieldInfo0;
    for (int y = label.y; y < label.y + label.h; ++y)
      for (int x = label.x + 70; x < label.x + label.w; ++x) {
        const plat::Point at = plat::PictureToScreen(view_, {x, y});
        if (Near(shot.Get(at.x, at.y), plat::kWhite, 60)) return true;
      }
    return false;
  }
  // Waits until `showing` has held and then no longer holds; a state missed
  // between two looks counts as over after `fallback`.
  bool CameAndWent(const std::string& what, const std::function<bool()>& showing, std::chrono::seconds fallback) {
    bool seen = false;
    const auto since = Clock::now();
    return WaitFor(what, [&] {
      if (showing()) {
        seen = true;
        return false;
      }
      return seen || Clock::now() - since > fallback;
    });
  }
  // The practice's targets ready for the first call: its frame shows, the
  // "Loading Traps..." banner has come and gone, then the setting of the traps.
  void WaitForTheFirstCall(const std::string& what) {
    ASSERT_TRUE(CameAndWent(what + ": loading", [&] { return LoadingBannerShows(); }, std::chrono::seconds(10)));
    ASSERT_TRUE(CameAndWent(what + ": setting traps", [&] { return SettingTraps(); }, std::chrono::seconds(10)));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  // Escape ends a practice; its card's Done adds it to the settings.
  void EndPracticeWithItsCard(const std::string& what) {
    Key("Escape");
    ASSERT_TRUE(WaitFor(what, [&] { return LooksLike(kStats) > 0.6; }));
    Shot(what.c_str());
    Click(571, 431);  // Done
    ASSERT_TRUE(WaitFor("menu after the " + what, [&] { return !MessageBox() && LooksLike(kMenu) > 0.6; }));
  }
  std::int32_t StoredThrown() {
    return plat::IniStore((work_ / "config" / "pellory" / "pellory.ini").string()).ReadInt("Player0", "Thrown", 0);
  }

  static constexpr int kMenu = 0, kOptions = 1, kNameEntry = 2, kPlayView = 3, kStats = 4, kSprites = 5;


  std::string program_, display_;
  fs::path work_, shots_;
  std::vector<plat::Surface> reference_;
  std::vector<std::string> xenv_;
  plat::Surface screen_;
  Process server_, game_;
  int screenW_ = 0, screenH_ = 0;
  plat::PictureView view_;  // where the game shows its picture
};

TEST_P(RealWindow, FirstRunFromTheMessageToTheMenu) {
  StartGame();
  // The window found is the one measured: a second look could miss it while
  // it is being re-made at full screen.
  std::optional<Window> found;
  ASSERT_TRUE(WaitFor("game window", [&] { return (found = MainWindow()).has_value(); }));
  const Window main = *found;
  EXPECT_EQ(main.width, screenW_);  // borderless, covering the screen
  EXPECT_EQ(main.height, screenH_);

  // The first-run message (five lines), then the name question (one line).
  const Window firstRun = WaitForBox("first-run message");
  ASSERT_GT(firstRun.height, 0);
  Shot("1_first_run_message");
  EXPECT_GT(LooksLike(kMenu), 0.5) << "the menu is behind the first message";
  Answer(firstRun);
  const Window question = WaitForBox("name question", firstRun);
  ASSERT_GT(question.height, 0);
  EXPECT_LT(question.height, firstRun.height);
  Answer(question);

  // The name entry window; type a name and press Enter.
  ASSERT_TRUE(WaitFor("name entry", [&] { return !MessageBox() && LooksLike(kNameEntry) > 0.6; }));
  // The window as it is now (SDL may have made it anew since it first showed).
  const std::optional<Window> game = MainWindow();
  ASSERT_TRUE(game.has_value());
  Command({"/usr/bin/xdotool", "windowfocus", "--sync", game->id}, xenv_);
  Command({"/usr/bin/xdotool", "type", "--delay", "40", "Annie Oakley"}, xenv_);
  Shot("2_name_typed");
  Command({"/usr/bin/xdotool", "key", "Return"}, xenv_);

  // The options screen. Done with no kind of target allowed is refused
  // with a message; tick Single, then Done again.
  ASSERT_TRUE(WaitFor("options screen", [&] { return LooksLike(kOptions) > 0.6; }));
  Shot("3_options");
  Click(518, 462);
  const Window refused = WaitForBox("message about the targets allowed");
  ASSERT_GT(refused.height, 0);
  Shot("4_no_targets_allowed");
  Answer(refused);
  ASSERT_TRUE(WaitFor("the message to close", [&] { return !MessageBox(); }));
  Click(61, 313);
  Click(518, 462);

  // The menu; Exit ends the program.
  ASSERT_TRUE(WaitFor("menu", [&] { return !MessageBox() && LooksLike(kMenu) > 0.6; }));
  Shot("5_menu");
  Click(274, 445);
  const std::optional<int> status = game_.WaitExit(std::chrono::seconds(60));
  ASSERT_TRUE(status.has_value()) << "the game did not end after Exit";
  EXPECT_TRUE(WIFEXITED(*status) && (WEXITSTATUS(*status) == 0 || (WEXITSTATUS(*status) == 1 && OnlyUnnamedLeaks(Log()))))
      << "status " << *status << "\n" << Log();

  // What the first run stored.
  plat::IniStore ini((work_ / "config" / "pellory" / "pellory.ini").string());
  EXPECT_EQ(ini.ReadString("Player0", "Name", ""), "Annie Oakley");
  EXPECT_EQ(ini.ReadInt("Player0", "Gun", 0), 8);
  EXPECT_EQ(ini.ReadInt("Player0", "Choke", 0), 20);
  EXPECT_EQ(ini.ReadInt("Settings", "Pairs4", 0), 1);
}

// A desktop with large text (Xft.dpi 192, as 4K desktops set it) and Full
// Screen Mode stored: the game asks nothing, shows no box of the desktop's,
// leaves the display's size as it was and reaches the menu; Exit ends it.
TEST_P(RealWindow, LargeTextAndFullScreenModeGoStraightToTheMenu) {
  Command({"/usr/bin/xprop", "-root", "-format", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER",
           "Xft.dpi:\t192\n"},
          xenv_);
  fs::create_directories(work_ / "config" / "pellory");
  std::ofstream(work_ / "config" / "pellory" / "pellory.ini")
      << "[Settings]\r\nFullScreen=1\r\nPairs4=1\r\n[Player0]\r\nName=Annie\r\nGun=8\r\n";
  StartGame();
  // A desktop box would hold the game before its menu.
  ASSERT_TRUE(WaitFor("menu", [&] { return !MessageBox() && LooksLike(kMenu) > 0.6; }));
  Shot("large_text_menu");
  const std::optional<Window> main = MainWindow();
  ASSERT_TRUE(main.has_value());
  EXPECT_EQ(main->width, screenW_);
  EXPECT_EQ(main->height, screenH_);
  const std::string root = Command({"/usr/bin/xwininfo", "-root"}, xenv_);
  EXPECT_NE(root.find("Width: " + std::to_string(screenW_) + "\n"), std::string::npos) << root;
  EXPECT_NE(root.find("Height: " + std::to_string(screenH_) + "\n"), std::string::npos) << root;
  Click(274, 445);
  const std::optional<int> status = game_.WaitExit(std::chrono::seconds(60));
  ASSERT_TRUE(status.has_value()) << "the game did not end after Exit";
  plat::IniStore ini((work_ / "config" / "pellory" / "pellory.ini").string());
  EXPECT_EQ(ini.ReadInt("Settings", "FullScreen", -1), 1);
}

// The evening's start in a real window, on a desktop with large text at 4K:
// the first run, a practice on field 1 with shots taken (missed), its score
// card and Done into the settings, then a second practice on field 3 to its
// first shot. Both practices show the play view's frame, title, score panel
// and clay badge as the artwork has them.
TEST_P(RealWindow, AnEveningUpToTheSecondPracticesFirstShot) {
  if (screenW_ > 1024) {
    Command({"/usr/bin/xprop", "-root", "-format", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER",
             "Xft.dpi:\t192\n"},
            xenv_);
  }
  StartGame();
  FirstRunToTheMenu("Annie Oakley");
  if (HasFatalFailure()) return;

  // The first practice: a few presentations called and shot at once.
  Click(495, 277);
  ASSERT_TRUE(WaitFor("first practice", [&] { return PlayViewLike() > 0.9; }));
  Shot("first_practice_loading");
  WaitForTheFirstCall("first practice loaded");
  if (HasFatalFailure()) return;
  Shot("first_practice");
  for (int i = 0; i < 3; ++i) {
    CallMountFire();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    if (i == 0) Shot("first_practice_after_miss");
    std::this_thread::sleep_for(std::chrono::seconds(3));
  }
  EXPECT_GT(PlayViewLike(), 0.9) << "the first practice, after its shots";
  EndPracticeWithItsCard("practice_card");
  if (HasFatalFailure()) return;
  const std::int32_t thrown = StoredThrown();
  EXPECT_GE(thrown, 1);

  // The second practice, on field 3, to its first shot.
  Click(233, 184);
  double like = 0;
  ASSERT_TRUE(WaitFor("second practice", [&] { return (like = PlayViewLike()) > 0.9; }))
      << "the second practice's frame looks " << like << " like the artwork";
  ShotForPeople("second_practice_loading");
  WaitForTheFirstCall("second practice loaded");
  if (HasFatalFailure()) return;
  ShotForPeople("second_practice");
  Shot("second_practice");
  EXPECT_GT(PlayViewLike(), 0.9) << "the second practice, ready for its first call";
  CallMountFire();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ShotForPeople("second_practice_shot");
  EXPECT_GT(PlayViewLike(), 0.9) << "the second practice, after its first shot";
  const std::optional<Window> main = MainWindow();
  ASSERT_TRUE(main.has_value());
  EXPECT_EQ(main->width, screenW_);
  EXPECT_EQ(main->height, screenH_);
  std::this_thread::sleep_for(std::chrono::seconds(3));
  EndPracticeWithItsCard("second_practice_card");
  if (HasFatalFailure()) return;
  EXPECT_GT(StoredThrown(), thrown) << "the second practice's first target was thrown";
}

INSTANTIATE_TEST_SUITE_P(Screens, RealWindow, ::testing::Values(plat::Size{1024, 768}, plat::Size{3840, 2160}),
                         [](const ::testing::TestParamInfo<plat::Size>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST(OnlyUnnamedLeaks, AcceptsOnlyLeaksFromAnUnloadedModule) {
  const std::string unnamed =
      "==1==ERROR: LeakSanitizer: detected memory leaks\n\nIndirect leak of 56 byte(s) in 1 object(s) allocated from:\n"
      "    #0 0x7e in __interceptor_calloc asan_malloc_linux.cpp:77\n    #1 0x7e  (<unknown module>)\n";
  const std::string inRuntime =
      "==1==ERROR: LeakSanitizer: detected memory leaks\n\nIndirect leak of 56 byte(s) in 1 object(s) allocated from:\n"
      "    #0 0x7e in __interceptor_calloc asan_malloc_linux.cpp:77\n"
      "    #1 0x7f  (/usr/lib/x86_64-linux-gnu/libasan.so.8.0.0+0x18edd3)\n";
  const std::string named =
      unnamed + "Direct leak of 8 byte(s) in 1 object(s) allocated from:\n    #0 0x7e in malloc\n"
                "    #1 0x55 in shell::FrmMain::Run() frm_main.cpp:10\n";
  const struct {
    std::string log;
    bool accepted;
  } cases[] = {
      {unnamed, true},
      {inRuntime, true},
      {named, false},
      {unnamed + "Direct leak of 8 byte(s) in 1 object(s) allocated from:\n    #0 0x7e in malloc\n"
                 "    #1 0x7f in __interceptor_strdup (/usr/lib/x86_64-linux-gnu/libasan.so.8+0x1)\n",
       false},
      {"==1==ERROR: AddressSanitizer: heap-buffer-overflow\n" + unnamed, false},
      {"frm_main.cpp:3:1: runtime error: signed integer overflow\n" + unnamed, false},
      {"the game could not open its window\n", false},
  };
  for (const auto& c : cases) EXPECT_EQ(OnlyUnnamedLeaks(c.log), c.accepted) << c.log;
}

}  // namespace
}  // namespace shell
