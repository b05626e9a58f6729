// Printing through CUPS against a private scheduler: a cupsd of its own in a
// temporary folder, listening only on a socket there, whose default printer
// writes each job to a file.
#include "platform/printer.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace plat {
namespace {

constexpr const char* kCupsd = "/usr/sbin/cupsd";
constexpr const char* kLpadmin = "/usr/sbin/lpadmin";

// A printer driver whose only filter copies plain text through unchanged.
constexpr const char* kTextPpd = R"PPD(*PPD-Adobe: "4.3"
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

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs a program with its output into `log`; its exit status, or -1.
int RunProgram(const std::vector<std::string>& args, const std::string& log) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class PrivateCups : public ::testing::Test {
 protected:
  void SetUp() override {
    if (access(kCupsd, X_OK) != 0) GTEST_SKIP() << "cupsd is not installed (package cups)";
    char pattern[] = "/tmp/pelcups.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    chmod(dir_.c_str(), 0755);
    for (const char* sub : {"spool", "cache", "state", "tmp", "out"})
      std::filesystem::create_directories(dir_ + "/" + sub);
    chmod((dir_ + "/out").c_str(), 0777);
    socket_ = dir_ + "/sock";
    output_ = dir_ + "/out/printed.txt";
    WriteConfig();
    StartScheduler();
    // The client side: this scheduler only, no user or system defaults.
    for (const char* name : {"PRINTER", "LPDEST", "HOME", "CUPS_SERVERROOT"})
      if (const char* v = std::getenv(name)) savedEnv_.emplace_back(name, v);
    unsetenv("PRINTER");
    unsetenv("LPDEST");
    setenv("HOME", dir_.c_str(), 1);
    setenv("CUPS_SERVERROOT", dir_.c_str(), 1);
    cupsSetServer(socket_.c_str());
  }

  void TearDown() override {
    cupsSetServer(nullptr);
    unsetenv("CUPS_SERVERROOT");
    for (const auto& [name, value] : savedEnv_) setenv(name.c_str(), value.c_str(), 1);
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      for (int i = 0; i < 100 && waitpid(pid_, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      if (waitpid(pid_, &status, WNOHANG) == 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
      }
    }
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  void WriteConfig() {
    WriteText(dir_ + "/cups-files.conf",
              "ServerRoot " + dir_ + "\nRequestRoot " + dir_ + "/spool\nCacheDir " + dir_ +
                  "/cache\nStateDir " + dir_ + "/state\nTempDir " + dir_ + "/tmp\nErrorLog " + dir_ +
                  "/error_log\nAccessLog " + dir_ + "/access_log\nPageLog " + dir_ + "/page_log\nPrintcap " +
                  dir_ + "/printcap\nServerKeychain " + dir_ +
                  "/ssl\nFileDevice Yes\nSystemGroup root\nCreateSelfSignedCerts no\n");
    WriteText(dir_ + "/cupsd.conf", "Listen " + socket_ +
                                        "\nBrowsing Off\nBrowseLocalProtocols none\nWebInterface No\n"
                                        "DefaultAuthType None\nLogLevel info\n"
                                        "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                        "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                                        "</Policy>\n");
    WriteText(dir_ + "/text.ppd", kTextPpd);
  }

  void StartScheduler() {
    std::vector<std::string> args = {kCupsd, "-f", "-c", dir_ + "/cupsd.conf", "-s", dir_ + "/cups-files.conf"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string log = dir_ + "/cupsd.out";
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    ASSERT_EQ(posix_spawn(&pid_, kCupsd, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    for (int i = 0; i < 200 && !std::filesystem::exists(socket_); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(std::filesystem::exists(socket_)) << ReadText(log) << ReadText(dir_ + "/error_log");
  }

  // Adds the default printer "pellory", printing into output_.
  void AddDefaultPrinter() {
    const std::string log = dir_ + "/lpadmin.out";
    ASSERT_EQ(RunProgram({kLpadmin, "-h", socket_, "-p", "pellory", "-E", "-v", "file://" + output_, "-P",
                   dir_ + "/text.ppd"},
                  log),
              0)
        << ReadText(log);
    ASSERT_EQ(RunProgram({kLpadmin, "-h", socket_, "-d", "pellory"}, log), 0) << ReadText(log);
  }

  std::string dir_;
  std::string socket_;
  std::string output_;
  pid_t pid_ = -1;
  std::vector<std::pair<std::string, std::string>> savedEnv_;
};

TEST_F(PrivateCups, PrintsTheTextAsOneJobOnTheDefaultPrinter) {
  AddDefaultPrinter();
  const std::string sheet =
      "Practice Score Sheet\r\n\r\nShooter: Anna\r\nTargets thrown: 20\r\nTargets hit: 17\r\n";
  ASSERT_TRUE(CupsPrintText(sheet, "Pellory"));
  std::string printed;
  for (int i = 0; i < 200 && printed.size() < sheet.size(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    printed = ReadText(output_);
  }
  EXPECT_EQ(printed, sheet) << ReadText(dir_ + "/error_log");
}

TEST_F(PrivateCups, NoDestinationOrNoSchedulerGivesFalse) {
  EXPECT_FALSE(CupsPrintText("nobody prints this\r\n", "Pellory"));
  EXPECT_FALSE(std::filesystem::exists(output_));
  cupsSetServer((dir_ + "/no-such-socket").c_str());
  EXPECT_FALSE(CupsPrintText("nor this\r\n", "Pellory"));
}

}  // namespace
}  // namespace plat
