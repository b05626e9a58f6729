// A private CUPS scheduler for tests: a cupsd of its own in a temporary
// folder, listening only on a socket there, whose default printer writes
// each job, as sent, to a file. While it runs, this process's CUPS clients
// talk to it alone (CUPS_SERVER, HOME and CUPS_SERVERROOT point into the
// folder; PRINTER and LPDEST are unset); the destructor stops it, puts the
// environment back and removes the folder. Header-only, without the CUPS
// headers, so tests of any folder can print through it.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace plat::testing {

class PrivateCupsd {
 public:
  static constexpr const char* kCupsd = "/usr/sbin/cupsd";
  static constexpr const char* kLpadmin = "/usr/sbin/lpadmin";

  // Whether the scheduler and lpadmin are installed (packages cups and
  // cups-client).
  static bool Available() { return access(kCupsd, X_OK) == 0 && access(kLpadmin, X_OK) == 0; }

  PrivateCupsd() = default;
  PrivateCupsd(const PrivateCupsd&) = delete;
  PrivateCupsd& operator=(const PrivateCupsd&) = delete;
  ~PrivateCupsd() { Stop(); }

  // Makes the folder and its configuration, starts the scheduler and points
  // the clients at it. False (with the logs in `error`) when it does not come up.
  bool Start(std::string& error) {
    char pattern[] = "/tmp/pelcups.XXXXXX";
    if (!mkdtemp(pattern)) return Fail(error, "mkdtemp failed");
    dir_ = pattern;
    chmod(dir_.c_str(), 0755);
    for (const char* sub : {"spool", "cache", "state", "tmp", "out"})
      std::filesystem::create_directories(dir_ + "/" + sub);
    chmod((dir_ + "/out").c_str(), 0777);
    socket_ = dir_ + "/sock";
    output_ = dir_ + "/out/printed.txt";
    WriteConfig();
    if (!StartScheduler()) return Fail(error, Read(dir_ + "/cupsd.out") + Read(dir_ + "/error_log"));
    PointClientsHere();
    return true;
  }

  // Adds the printer "pellory", printing into OutputPath(), and makes it
  // the default.
  bool AddDefaultPrinter(std::string& error) {
    const std::string log = dir_ + "/lpadmin.out";
    const bool ok = Run({kLpadmin, "-h", socket_, "-p", "pellory", "-E", "-v", "file://" + output_, "-P",
                         dir_ + "/text.ppd"},
                        log) == 0 &&
                    Run({kLpadmin, "-h", socket_, "-d", "pellory"}, log) == 0;
    return ok || Fail(error, Read(log));
  }

  // What the printer has written so far, waiting up to `seconds` for at
  // least `size` bytes.
  std::string WaitForOutput(std::size_t size, double seconds = 10) const {
    std::string printed = Read(output_);
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (printed.size() < size && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      printed = Read(output_);
    }
    return printed;
  }

  const std::string& Folder() const { return dir_; }
  const std::string& Socket() const { return socket_; }
  const std::string& OutputPath() const { return output_; }
  std::string ErrorLog() const { return Read(dir_ + "/error_log"); }

  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  // A printer driver whose only filter copies plain text through unchanged.
  static constexpr const char* kTextPpd = R"PPD(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "TEXTFILE.PPD"
*Manufacturer: "Test"
*Product: "(Text File)"
*ModelName: "Text File"
*ShortNickName: "Text File"
*NickName: "Text File"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*cupsVersion: 2.4
*cupsFilter: "text/plain 0 gziptoany"
*OpenUI *PageSize: PickOne
*DefaultPageSize: A4
*PageSize A4: ""
*CloseUI: *PageSize
*DefaultImageableArea: A4
*ImageableArea A4: "0 0 595 842"
*DefaultPaperDimension: A4
*PaperDimension A4: "595 842"
)PPD";

  static bool Fail(std::string& error, std::string what) {
    error = std::move(what);
    return false;
  }

  static void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

  void WriteConfig() const {
    Write(dir_ + "/cups-files.conf",
          "ServerRoot " + dir_ + "\nRequestRoot " + dir_ + "/spool\nCacheDir " + dir_ + "/cache\nStateDir " +
              dir_ + "/state\nTempDir " + dir_ + "/tmp\nErrorLog " + dir_ + "/error_log\nAccessLog " + dir_ +
              "/access_log\nPageLog " + dir_ + "/page_log\nPrintcap " + dir_ + "/printcap\nServerKeychain " +
              dir_ + "/ssl\nFileDevice Yes\nSystemGroup root\nCreateSelfSignedCerts no\n");
    Write(dir_ + "/cupsd.conf", "Listen " + socket_ +
                                    "\nBrowsing Off\nBrowseLocalProtocols none\nWebInterface No\n"
                                    "DefaultAuthType None\nLogLevel info\n"
                                    "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                    "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                                    "</Policy>\n");
    Write(dir_ + "/text.ppd", kTextPpd);
  }

  // Starts `args` with its output into `log`; pid, or -1.
  static pid_t Spawn(const std::vector<std::string>& args, const std::string& log, int logFlags) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | logFlags, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
  }

  // Runs a program to its end; its exit status, or -1.
  static int Run(const std::vector<std::string>& args, const std::string& log) {
    const pid_t pid = Spawn(args, log, O_APPEND);
    if (pid < 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  bool StartScheduler() {
    pid_ = Spawn({kCupsd, "-f", "-c", dir_ + "/cupsd.conf", "-s", dir_ + "/cups-files.conf"}, dir_ + "/cupsd.out",
                 O_TRUNC);
    if (pid_ < 0) return false;
    for (int i = 0; i < 200 && !std::filesystem::exists(socket_); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return std::filesystem::exists(socket_);
  }

  void PointClientsHere() {
    for (const char* name : {"CUPS_SERVER", "PRINTER", "LPDEST", "HOME", "CUPS_SERVERROOT"}) {
      const char* v = getenv(name);
      savedEnv_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
    }
    unsetenv("PRINTER");
    unsetenv("LPDEST");
    setenv("CUPS_SERVER", socket_.c_str(), 1);
    setenv("HOME", dir_.c_str(), 1);
    setenv("CUPS_SERVERROOT", dir_.c_str(), 1);
  }

  void Stop() {
    for (const auto& [name, value] : savedEnv_) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
    savedEnv_.clear();
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      for (int i = 0; i < 100 && waitpid(pid_, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      if (waitpid(pid_, &status, WNOHANG) == 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
      }
      pid_ = -1;
    }
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
    dir_.clear();
  }

  std::string dir_;
  std::string socket_;
  std::string output_;
  pid_t pid_ = -1;
  std::vector<std::pair<std::string, std::optional<std::string>>> savedEnv_;
};

}  // namespace plat::testing
