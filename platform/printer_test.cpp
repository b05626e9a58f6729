// Printing through CUPS against a private scheduler: a cupsd of its own in a
// temporary folder, listening only on a socket there, whose default printer
// writes each job to a file.
#include "platform/printer.h"

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/testing/private_cupsd.h"

namespace plat {
namespace {

class PrivateCups : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::PrivateCupsd::Available()) GTEST_SKIP() << "cupsd is not installed (package cups)";
    std::string error;
    ASSERT_TRUE(cupsd_.Start(error)) << error;
    socket_ = cupsd_.Socket();
    output_ = cupsd_.OutputPath();
    // Named here too: libcups keeps a server chosen earlier in this process.
    cupsSetServer(socket_.c_str());
  }

  void TearDown() override { cupsSetServer(nullptr); }

  void AddDefaultPrinter() {
    std::string error;
    ASSERT_TRUE(cupsd_.AddDefaultPrinter(error)) << error;
  }

  testing::PrivateCupsd cupsd_;
  std::string socket_;
  std::string output_;
};

TEST_F(PrivateCups, PrintsTheTextAsOneJobOnTheDefaultPrinter) {
  AddDefaultPrinter();
  const std::string sheet =
      "Practice Score Sheet\r\n\r\nShooter: Anna\r\nTargets thrown: 20\r\nTargets hit: 17\r\n";
  ASSERT_TRUE(CupsPrintText(sheet, "Pellory"));
  EXPECT_EQ(cupsd_.WaitForOutput(sheet.size()), sheet) << cupsd_.ErrorLog();
}

TEST_F(PrivateCups, NoDestinationOrNoSchedulerGivesFalse) {
  EXPECT_FALSE(CupsPrintText("nobody prints this\r\n", "Pellory"));
  EXPECT_FALSE(std::filesystem::exists(output_));
  cupsSetServer((cupsd_.Folder() + "/no-such-socket").c_str());
  EXPECT_FALSE(CupsPrintText("nor this\r\n", "Pellory"));
}

}  // namespace
}  // namespace plat
