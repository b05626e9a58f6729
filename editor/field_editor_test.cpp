// Opening, creating and saving fields; the save question; the season list;
// help and About.
#include "editor/field_editor.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "editor/test_folder.h"
#include "formats/testing/sample_fields.h"

namespace editor {
namespace {

using plat::MsgAnswer;
using fld::testing::OakHollow;
using testing::EditorRig;

// Expected bytes of a newly created field 2: the caption line, the trap count 4, then one "--->
// Trap #n" block per trap with the seven TrapRecord values in order. Trap n starts at world
// (100(n+1), 100(n+1)) with velocity 4, 4 and ground 690. Each value line is padded with spaces
// and ends in CRLF, so the byte compare catches any change of layout.
const char kDefaultField2[] =
    "Field 2 - New Field\r\n 4 \r\n"
    "---> Trap #0\r\n 100 \r\n 100 \r\n 4 \r\n 4 \r\n 690 \r\n 0 \r\n 0 \r\n"
    "---> Trap #1\r\n 200 \r\n 200 \r\n 4 \r\n 4 \r\n 690 \r\n 0 \r\n 0 \r\n"
    "---> Trap #2\r\n 300 \r\n 300 \r\n 4 \r\n 4 \r\n 690 \r\n 0 \r\n 0 \r\n"
    "---> Trap #3\r\n 400 \r\n 400 \r\n 4 \r\n 4 \r\n 690 \r\n 0 \r\n 0 \r\n";

TEST(FieldEditorOpen, MissingFileCreatesTheDefaultFieldByteForByte) {
  EditorRig rig;
  rig.editor.Form_Load();
  // There is no 0f2.fld in the folder, so choosing field 2 reports it, writes the default file and
  // opens it.
  rig.editor.mnuField_Click(2);

  ASSERT_EQ(rig.platform.MessageBoxes().size(), 1u);
  const plat::MessageBox& box = rig.platform.MessageBoxes()[0].box;
  EXPECT_EQ(box.text,
            "There is no valid Data File for Field 2 or the file is damaged. A New file will be "
            "created.");
  EXPECT_EQ(box.title, "Pellory Field Editor");
  EXPECT_EQ(box.icon, plat::MsgIcon::None);
  EXPECT_EQ(rig.folder.Read("0f2.fld"), kDefaultField2);
  EXPECT_EQ(rig.editor.caption, "Field 2 - New Field");
  // The title bar also says where the field is read from and saved.
  EXPECT_EQ(rig.platform.Title(), "Field 2 - New Field  [" + rig.folder.Path("0f2.fld") + "]");
  EXPECT_EQ(rig.editor.field.traps[3], (fld::TrapRecord{400, 400, 4, 4, 690, 0, 0}));
  EXPECT_TRUE(rig.editor.editingEnabled);
  EXPECT_TRUE(rig.editor.saveEnabled);
  // The new field is already on disk exactly as shown, so it starts out unchanged.
  EXPECT_FALSE(rig.editor.dirty);
  EXPECT_FALSE(rig.platform.Cursor().busy);
}

TEST(FieldEditorOpen, ShowsEveryTrapWithItsOwnStylesAndTrapOneActive) {
  EditorRig rig;
  rig.Open(1, testing::FieldText(OakHollow(1)));

  EXPECT_TRUE(rig.platform.MessageBoxes().empty());
  EXPECT_EQ(rig.editor.caption, "Field 1 - Oak Hollow");
  EXPECT_EQ(rig.editor.field.traps, OakHollow(1).traps);
  EXPECT_TRUE(rig.editor.display.HasPicture());
  // Trap 1 is active with its velocities and styles on the buttons.
  EXPECT_EQ(rig.editor.activeTrap, 0);
  EXPECT_EQ(rig.editor.lblVelX, "3.13");
  EXPECT_EQ(rig.editor.lblVelY, "6.50");
  EXPECT_EQ(rig.editor.optFlightValue, 1);
  EXPECT_EQ(rig.editor.optFFValue, 1);
  // Marks: marker box, vector line and ground line of trap 2 in display px.
  const TrapMarks& m = rig.editor.marks.traps[1];
  // Trap 2 sits at world x 800, which is display x 320 at the display scale of 2.5; its marker box
  // starts 5 px left of that.
  EXPECT_FLOAT_EQ(m.markerLeft, 800 / 2.5f - 5);
  // The vector line ends 8 display px per velocity unit away from the trap's display point (320,
  // 200); the ground line at world 720 is display 288.
  EXPECT_FLOAT_EQ(m.vector.x2, 320 - 8 * 4.25f);
  EXPECT_FLOAT_EQ(m.vector.y2, 200 - 8 * 5.0f);
  EXPECT_FLOAT_EQ(m.groundY, 720 / 2.5f);
  EXPECT_FLOAT_EQ(rig.editor.marks.area.left, 100 - 100);
  EXPECT_FLOAT_EQ(rig.editor.marks.area.top, 160 - 100);

  // Selecting trap 3 only changes the values and colour on show: the field data stay as read and
  // nothing is marked changed.
  rig.editor.optTrap_Click(2);
  EXPECT_EQ(rig.editor.lblVelX, "-2.00");
  EXPECT_EQ(rig.editor.lblVelY, "7.75");
  EXPECT_EQ(rig.editor.optFlightValue, 0);
  EXPECT_EQ(rig.editor.optFFValue, 1);
  EXPECT_EQ(rig.editor.marks.area.color, kTrapColors[2]);
  EXPECT_FALSE(rig.editor.dirty);
  EXPECT_EQ(rig.editor.field.traps, OakHollow(1).traps);
}

TEST(FieldEditorOpen, DamagedFilesShowTheDefaultFieldAndStayOnDisk) {
  // A flight style of 3, a trap count of 5 and a file cut to 120 bytes each count as damage.
  fld::FieldData styleThree = OakHollow(3);
  styleThree.traps[1].flightStyle = 3;
  fld::FieldData fiveTraps = OakHollow(3);
  std::string five = testing::FieldText(fiveTraps);
  // In this layout the first "\r\n 4 \r\n" is the trap count right after the caption, so this
  // turns the count into 5.
  five.replace(five.find("\r\n 4 \r\n"), 7, "\r\n 5 \r\n");
  const std::string cut = testing::FieldText(OakHollow(3)).substr(0, 120);
  for (const std::string& text : {testing::FieldText(styleThree), five, cut}) {
    EditorRig rig;
    rig.Open(3, text);
    ASSERT_EQ(rig.platform.MessageBoxes().size(), 1u);
    EXPECT_EQ(rig.platform.MessageBoxes()[0].box.text,
              fld::EditorDamagedFileMessage(3));
    // A damaged file stays on disk unchanged; only a missing one gets the default written.
    EXPECT_EQ(rig.folder.Read("0f3.fld"), text);
    EXPECT_EQ(rig.editor.caption, "Field 3 - New Field");
    EXPECT_EQ(rig.editor.field.traps[1], (fld::TrapRecord{200, 200, 4, 4, 690, 0, 0}));
  }
}

TEST(FieldEditorOpen, EmptyFileKeepsThePreviousFieldUnderTheNewNumber) {
  EditorRig rig;
  rig.Open(1, testing::FieldText(OakHollow(1)));
  const plat::Surface pictureBefore = rig.editor.display.Picture();
  rig.folder.Write("0f3.fld", "");
  // An empty 0f3.fld is a load error, not damage: the field shown before stays on screen, but the
  // field number moves to 3.
  rig.editor.mnuField_Click(3);

  ASSERT_EQ(rig.platform.MessageBoxes().size(), 1u);
  EXPECT_EQ(rig.platform.MessageBoxes()[0].box.text, "Error loading Field Data File");
  EXPECT_EQ(rig.editor.caption, "Field 1 - Oak Hollow");
  EXPECT_EQ(rig.editor.field.traps, OakHollow(1).traps);
  EXPECT_TRUE(rig.editor.display.Picture() == pictureBefore);
  EXPECT_EQ(rig.editor.fieldNumber, 3);
  EXPECT_TRUE(rig.editor.saveEnabled);
  EXPECT_EQ(rig.folder.Read("0f3.fld"), "");

  // Saving writes the kept field under the new field's name.
  rig.creditsAnswer = "Kept";
  ASSERT_TRUE(rig.editor.SaveField());
  fld::FieldData expected = OakHollow(1);
  expected.caption = "Field 3 - Kept";
  EXPECT_EQ(rig.folder.Read("0f3.fld"), testing::FieldText(expected));
}

TEST(FieldEditorOpen, EmptyFileWithNothingOpenLeavesNoFieldOpen) {
  EditorRig rig;
  rig.folder.Write("0f2.fld", "");
  rig.editor.Form_Load();
  rig.editor.mnuField_Click(2);
  EXPECT_EQ(rig.platform.MessageBoxes().size(), 1u);
  // With no field open before, the failed load leaves field number 0, so saving and editing stay
  // off and the caption stays the editor title.
  EXPECT_EQ(rig.editor.fieldNumber, 0);
  EXPECT_FALSE(rig.editor.saveEnabled);
  EXPECT_FALSE(rig.editor.editingEnabled);
  EXPECT_EQ(rig.editor.caption, "Pellory Field Editor");
}

TEST(FieldEditorOpen, MissingPictureShowsTheTrapsAndKeepsTheFile) {
  EditorRig rig;
  const std::string text = testing::FieldText(OakHollow(4));
  rig.Open(4, text, /*withPicture=*/false);
  EXPECT_TRUE(rig.platform.MessageBoxes().empty());
  EXPECT_EQ(rig.folder.Read("0f4.fld"), text);
  EXPECT_FALSE(rig.editor.display.HasPicture());
  EXPECT_EQ(rig.editor.field.traps, OakHollow(4).traps);
  EXPECT_TRUE(rig.editor.editingEnabled);
  // The stand-in is a dark grid, not black.
  EXPECT_NE(rig.editor.display.Picture().Get(5, 5), plat::kBlack);

  // A picture of the wrong size counts as missing too.
  rig.folder.Write("0f4.bmp", "");
  // The display is 640 by 320 at scale 2.5, so the picture must be 1600 by 800; this 800 by 400
  // bmp is rejected and the field file again stays as it was.
  plat::Surface small(800, 400, plat::kWhite);
  ASSERT_TRUE(plat::SaveBmp(rig.folder.Path("0f4.bmp"), small));
  rig.editor.mnuField_Click(4);
  EXPECT_FALSE(rig.editor.display.HasPicture());
  EXPECT_EQ(rig.folder.Read("0f4.fld"), text);
}

TEST(FieldEditorOpen, PictureIsShrunkByDroppingRowsAndColumns) {
  EditorRig rig;
  rig.Open(1, testing::FieldText(OakHollow(1)));
  const plat::Surface& p = rig.editor.display.Picture();
  EXPECT_EQ(p.Width(), 640);
  EXPECT_EQ(p.Height(), 320);
  // Display row 159 maps to world row 159 * 2.5 = 397.5 and the fraction is dropped, so it takes
  // source row 397; row 160 takes world row 400, where the sample picture's colour changes.
  EXPECT_EQ(p.Get(10, 159), plat::Rgb(90, 140, 220));  // world row 397.5 -> 397
  EXPECT_EQ(p.Get(10, 160), plat::Rgb(60, 120, 40));   // world row 400
}

TEST(FieldEditorSave, WritesTheCaptionWithTheCreditsAndShowsIt) {
  EditorRig rig;
  rig.editor.Form_Load();
  rig.editor.mnuField_Click(2);
  rig.creditsAnswer = "Oak Hollow";
  // Saving offers the part of the caption after "Field 2 - ", here "New Field", and replaces it
  // with what the credits prompt returns.
  rig.editor.mnuSave_Click();

  EXPECT_EQ(rig.creditsShown, 1);
  EXPECT_EQ(rig.creditsOffered, "New Field");
  const std::string text = rig.folder.Read("0f2.fld");
  EXPECT_EQ(text.substr(0, text.find("\r\n")), "Field 2 - Oak Hollow");
  EXPECT_EQ(rig.editor.caption, "Field 2 - Oak Hollow");
  EXPECT_EQ(rig.platform.Title(), "Field 2 - Oak Hollow  [" + rig.folder.Path("0f2.fld") + "]");
  EXPECT_FALSE(rig.editor.dirty);
  EXPECT_FALSE(rig.editor.credits.open);
}

TEST(FieldEditorSave, ShortCaptionOffersEmptyCredits) {
  EditorRig rig;
  fld::FieldData d = OakHollow(1);
  d.caption = "Field 1";
  // A caption with no " - " part offers empty credits, and saving with an empty answer still
  // writes the "Field 1 - " prefix.
  rig.Open(1, testing::FieldText(d));
  rig.creditsAnswer = "";
  rig.editor.SaveField();
  EXPECT_EQ(rig.creditsOffered, "");
  EXPECT_EQ(rig.editor.caption, "Field 1 - ");
}

TEST(FieldEditorSave, EditedFieldReadsBackInTheGameWithTheSameValues) {
  EditorRig rig;
  rig.Open(5, testing::FieldText(OakHollow(5)));
  rig.editor.optTrap_Click(1);
  rig.platform.SetCursorPos(61, 101);
  // A left press at display (61, 81) puts trap 2 at world 152.5, 202.5, rounded half to even to
  // 152, 202. The drag to (86, 47) makes a vector 25 px right and 34 px up, which at 8 px per unit
  // is velocity 3.125, 4.25.
  rig.editor.picDisplay_MouseDown(plat::kLeftButton, 61, 81);
  rig.editor.picDisplay_MouseMove(86, 47);
  rig.editor.picDisplay_MouseUp();
  // The right press at display y 299 sets the ground: 747.5 rounds half to even to 748.
  rig.editor.picDisplay_MouseDown(plat::kRightButton, 61, 299);
  rig.editor.picDisplay_MouseUp();
  rig.editor.optFlight_Click(2);
  rig.editor.optFF_Click(1);
  // One fine step on y: a value that is not short in binary.
  rig.platform.SetYieldHook([&] { rig.editor.cmdFine_MouseUp(); });
  rig.editor.cmdFine_MouseDown(FineButton::YNeg);
  // The following yields answer the credits prompt, so SaveField can finish.
  rig.platform.SetYieldHook([&] { rig.AnswerCredits(); });
  rig.creditsAnswer = "Edited";
  ASSERT_TRUE(rig.editor.SaveField());

  std::string bytes;
  ASSERT_EQ(fld::ReadFileBytes(rig.folder.Path("0f5.fld"), bytes), fld::ReadStatus::Ok);
  std::int16_t count = 0;
  std::array<fld::TrapRecord, 4> traps{};
  // The game's parser must read back the same floats the editor holds; 4.24 is written as "4.24"
  // even though its float value is not exactly that.
  ASSERT_EQ(fld::ParseGameField(bytes, count, traps), fld::ReadStatus::Ok);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(traps, rig.editor.field.traps);
  EXPECT_EQ(traps[1], (fld::TrapRecord{152, 202, 3.125f, 4.25f - 0.01f, 748, 2, 1}));
  EXPECT_NE(bytes.find("\r\n 4.24 \r\n"), std::string::npos);
}

// A folder entry in the field file's place: it cannot be read or replaced.
TEST(FieldEditorSave, AFieldFileThatCannotBeWrittenNeverLosesTheChanges) {
  EditorRig rig;
  // A directory named 0f4.fld exists, so opening reports it as damaged and writes no default over
  // it.
  std::filesystem::create_directory(rig.folder.Path("0f4.fld"));
  rig.editor.Form_Load();
  rig.editor.mnuField_Click(4);
  // It is there, so opening writes nothing.
  ASSERT_EQ(rig.platform.MessageBoxes().size(), 1u);
  EXPECT_EQ(rig.platform.MessageBoxes()[0].box.text, fld::EditorDamagedFileMessage(4));
  EXPECT_EQ(rig.editor.caption, "Field 4 - New Field");
  EXPECT_TRUE(rig.editor.editingEnabled);

  rig.editor.optFF_Click(1);
  rig.platform.QueueAnswer(MsgAnswer::Yes);
  // Yes tries to save; the write fails, so the exit is refused and the field stays marked changed.
  EXPECT_FALSE(rig.editor.mnuExit_Click());  // the failed save stops the exit
  EXPECT_TRUE(rig.editor.dirty);
  EXPECT_EQ(rig.platform.MessageBoxes().back().box.text,
            "The field file 0f4.fld could not be written. The changes have not been saved.");
}

// One answer to the save question and what it must lead to: whether field 3 ends up open and
// whether field 2's file is rewritten.
struct QuestionCase {
  const char* name;
  MsgAnswer answer;
  bool opensField3;
  bool savesField2;
};
// Lets gtest print a case by its name rather than by its bytes.
void PrintTo(const QuestionCase& c, std::ostream* os) { *os << c.name; }


class SaveQuestion : public ::testing::TestWithParam<QuestionCase> {};

TEST_P(SaveQuestion, OpeningAnotherFieldAsksAboutTheChangedOne) {
  const QuestionCase c = GetParam();
  EditorRig rig;
  rig.folder.Write("0f3.fld", testing::FieldText(OakHollow(3)));
  const std::string field2 = testing::FieldText(OakHollow(2));
  rig.Open(2, field2);
  // Changing trap 1's flight style marks field 2 changed, so opening field 3 has to ask.
  rig.editor.optFlight_Click(2);
  ASSERT_TRUE(rig.editor.dirty);
  rig.platform.QueueAnswer(c.answer);
  rig.creditsAnswer = "Saved";
  rig.editor.mnuField_Click(3);

  const plat::MessageBox& q = rig.platform.MessageBoxes().at(0).box;
  EXPECT_EQ(q.text, "Field 2 has changed. Save changes ?");
  EXPECT_EQ(q.buttons, plat::MsgButtons::YesNoCancel);
  EXPECT_EQ(q.icon, plat::MsgIcon::Question);
  EXPECT_EQ(q.title, "Pellory Field Editor");
  EXPECT_EQ(rig.editor.fieldNumber, c.opensField3 ? 3 : 2);
  // Cancel keeps field 2 open with its change; No and Yes both open field 3, which starts
  // unchanged.
  EXPECT_EQ(rig.editor.dirty, !c.opensField3);
  if (!c.opensField3) {
    EXPECT_EQ(rig.editor.field.traps[0].flightStyle, 2);
  }
  if (c.savesField2) {
    EXPECT_NE(rig.folder.Read("0f2.fld"), field2);
    EXPECT_EQ(rig.folder.Read("0f2.fld").find("Field 2 - Saved\r\n"), 0u);
  } else {
    EXPECT_EQ(rig.folder.Read("0f2.fld"), field2);
  }
}

// Each case's name becomes the suffix of its test name: Cancel, No and Yes.
INSTANTIATE_TEST_SUITE_P(Answers, SaveQuestion,
                         ::testing::Values(QuestionCase{"Cancel", MsgAnswer::Cancel, false, false},
                                           QuestionCase{"No", MsgAnswer::No, true, false},
                                           QuestionCase{"Yes", MsgAnswer::Yes, true, true}),
                         [](const ::testing::TestParamInfo<QuestionCase>& info) { return std::string(info.param.name); });

TEST(FieldEditorSave, ExitAsksOnlyWhenChanged) {
  EditorRig rig;
  rig.Open(1, testing::FieldText(OakHollow(1)));
  // With nothing changed, exit goes ahead without a question.
  EXPECT_TRUE(rig.editor.mnuExit_Click());
  EXPECT_TRUE(rig.platform.MessageBoxes().empty());
  rig.editor.optFF_Click(0);
  rig.platform.QueueAnswer(MsgAnswer::Cancel);
  // Cancel refuses the exit and No allows it; each asks once, which makes two boxes in all.
  EXPECT_FALSE(rig.editor.mnuExit_Click());
  rig.platform.QueueAnswer(MsgAnswer::No);
  EXPECT_TRUE(rig.editor.mnuExit_Click());
  EXPECT_EQ(rig.platform.MessageBoxes().size(), 2u);
}

TEST(FieldEditorSeasons, AnotherSeasonReopensTheSameFieldNumber) {
  EditorRig rig;
  // 1s.txt names season 1. Only its first line is used, listed after "Summer" at index 0.
  rig.folder.Write("1s.txt", "Winter\r\nignored\r\n");
  fld::FieldData winter = OakHollow(2);
  winter.caption = "Field 2 - Frost";
  rig.folder.Write("1f2.fld", testing::FieldText(winter));
  rig.Open(2, testing::FieldText(OakHollow(2)));
  ASSERT_EQ(rig.editor.seasons.names, (std::vector<std::string>{"Summer", "Winter"}));
  EXPECT_EQ(rig.editor.seasons.selected, 0);

  // Season 1 switches the file stem to "1f2", so the same field number is reopened from that
  // season's file.
  rig.editor.cmbSeason_Click(1);
  EXPECT_EQ(rig.editor.seasonIndex, 1);
  EXPECT_EQ(rig.editor.fieldFileStem, "1f2");
  EXPECT_EQ(rig.editor.caption, "Field 2 - Frost");

  // Cancel at the question keeps the season and puts the list back.
  rig.editor.optFF_Click(1);
  rig.platform.QueueAnswer(MsgAnswer::Cancel);
  // After a change, Cancel at the save question keeps season 1 and selects it in the list again.
  rig.editor.cmbSeason_Click(0);
  EXPECT_EQ(rig.editor.seasonIndex, 1);
  EXPECT_EQ(rig.editor.seasons.selected, 1);
  EXPECT_EQ(rig.editor.caption, "Field 2 - Frost");
}

TEST(FieldEditorSeasons, WithNoFieldOpenTheSeasonIsOnlyRecorded) {
  EditorRig rig;
  rig.folder.Write("1s.txt", "Winter\r\n");
  rig.editor.Form_Load();
  // With no field open, the season is only recorded; no file of that season exists until a field
  // is opened, which then writes the missing 1f1.fld.
  rig.editor.cmbSeason_Click(1);
  EXPECT_EQ(rig.editor.seasonIndex, 1);
  EXPECT_EQ(rig.editor.fieldNumber, 0);
  EXPECT_FALSE(rig.folder.Exists("1f1.fld"));
  rig.editor.mnuField_Click(1);
  EXPECT_TRUE(rig.folder.Exists("1f1.fld"));
}

TEST(FieldEditorMenus, AboutAndHelp) {
  EditorRig rig;
  rig.editor.mnuAbout_Click();
  ASSERT_EQ(rig.platform.MessageBoxes().size(), 1u);
  EXPECT_EQ(rig.platform.MessageBoxes()[0].box.text, "Pellory Field Editor");
  EXPECT_EQ(rig.platform.MessageBoxes()[0].box.icon, plat::MsgIcon::Information);

  // With programs not startable the help page cannot be opened, so a message names the file and no
  // document is recorded as opened.
  rig.platform.SetProgramsStartable(false);
  rig.editor.mnuHelpContents_Click();
  ASSERT_EQ(rig.platform.MessageBoxes().size(), 2u);
  EXPECT_EQ(rig.platform.MessageBoxes()[1].box.text,
            "The help file fieldsmith.html could not be opened.");
  EXPECT_TRUE(rig.platform.OpenedDocuments().empty());
}

}  // namespace
}  // namespace editor
