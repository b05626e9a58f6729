// Field files: the traps of one shooting ground, as 8-bit text with CR LF
// line ends, one value per line. Shared by the game (which reads them) and
// the editor (which reads and writes them).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace fld {

// World: the 1600 x 800 field picture, origin top-left, y down.
constexpr int kWorldWidth = 1600;
constexpr int kWorldHeight = 800;
constexpr int kMaxTraps = 4;
constexpr int kFieldsPerSeason = 5;

enum class FlightStyle : std::int16_t { Incoming = 0, GoingAway = 1, Crossing = 2 };
enum class TrapStyle : std::int16_t { Feather = 0, FurAndFeather = 1 };

struct TrapRecord {
  std::int16_t x = 0;            // launch point, world px
  std::int16_t y = 0;
  float vx = 0;                  // world px per 1/45 s, + is right
  float vy = 0;                  // world px per 1/45 s, + is up
  std::int16_t groundY = 0;      // world y of the ground line
  std::int16_t flightStyle = 0;  // FlightStyle code (any value in a game file)
  std::int16_t trapStyle = 0;    // TrapStyle code; any non-zero throws rabbits
  bool operator==(const TrapRecord&) const = default;
};

struct FieldData {
  std::string caption;           // "Field " + n + " - " + credits
  std::int16_t trapCount = 0;
  std::array<TrapRecord, kMaxTraps> traps{};
};

enum class ReadStatus {
  Ok,
  Empty,    // the file has zero bytes
  Missing,  // the file cannot be opened
  Damaged,  // too short, a value out of range, more than four traps, a bad style code (editor)
  NotAField,  // (editor) the count line holds text but no number: some other file
};

// --- number text -------------------------------------------------------
// A value line as read: leading blanks, optional sign, digits, optional
// fraction (digits before the period may be absent), optional exponent;
// anything after is ignored; no number reads as 0.
double ParseNumber(std::string_view line);
// An integer field: the nearest integer, ties to even; false outside 16 bits.
bool ParseInt16(std::string_view line, std::int16_t& out);
// A float field: the value as a 32-bit float; beyond the float range it is
// +-infinity, which both readers take as a value out of range.
float ParseFloat(std::string_view line);
// Numbers as written: a blank (or '-') before and a blank after. Floats in
// the shortest form of at most seven significant digits, no zero before
// the period: " 4 ", "-3 ", " 3.125 ", " .25 ", "-.5 ". Magnitudes below
// 0.0001 or from 10 000 000 up take the exponent form (" 1E-05 ").
std::string FormatInt16(std::int16_t value);
std::string FormatFloat(float value);

// --- readers -------------------------------------------------------------
// The game's parse of a file's bytes: reads the declared traps into
// `traps`. A slot takes a record only when all seven values were read, so
// records read before a failure stay and the others keep what they held.
// `trapCount` ends in 0..4 whatever the file says: the declared count when
// the file is sound; after a failure, the number of whole records this file
// gave, or its previous value when the file failed at or before its count
// line.
// A negative or larger-than-four count is Damaged.
ReadStatus ParseGameField(std::string_view bytes, std::int16_t& trapCount,
                          std::array<TrapRecord, kMaxTraps>& traps);
// The editor's parse: the same, plus the caption, and a flight style outside
// 0..2 or a trap style outside 0..1 is Damaged. A second line with text on
// it but no number (a note above the caption, a file of another kind) is
// NotAField rather than a field of no traps; a blank one still reads as 0.
// `data` changes only on Ok.
ReadStatus ParseEditorField(std::string_view bytes, FieldData& data);
// Reads a whole file into `bytes`; Missing or Empty as the file is (a
// folder or an unreadable file is Missing), Damaged when larger than
// `maxBytes`.
constexpr std::size_t kMaxFieldFileBytes = 1u << 20;
ReadStatus ReadFileBytes(const std::string& path, std::string& bytes,
                         std::size_t maxBytes = kMaxFieldFileBytes);

// --- writer --------------------------------------------------------------
// The text of a field file: caption, trapCount, and for each trap the
// header "---> Trap #i" and its seven values (vx, vy as floats), every line
// ended by CR LF. Line breaks in the caption are written as blanks, and the
// count as 0..4.
std::string ComposeFieldText(const FieldData& data);
// The new default field n: "Field n - New Field", four traps at
// (100 + 100i, 100 + 100i), velocity (4, 4), ground 690, styles 0.
FieldData DefaultField(int fieldNumber);
// Writes the file through a temporary file and a rename: a failed write
// leaves the old file whole. False on failure.
bool WriteFieldFile(const std::string& path, const FieldData& data);

// --- names ---------------------------------------------------------------
std::string FieldFileName(int season, int field);     // "0f1.fld"
std::string FieldPictureName(int season, int field);  // "0f1.bmp"
std::string MenuPictureName(int season);              // "0m.bmp"
std::string SeasonNameFile(int season);               // "0s.txt"

// --- messages --------------------------------------------------------------
std::string GameFieldFailureMessage(int field);
// Both programs' word on a field picture that cannot be shown: "Field
// picture 0f1.bmp is missing or unreadable." for `pictureName` "0f1.bmp".
std::string FieldPictureFailureMessage(const std::string& pictureName);
std::string EditorEmptyFileMessage();  // "Error loading Field Data File"
std::string EditorDamagedFileMessage(int field);
// For NotAField: names the file (`fileName`, "0f1.fld") and where saving
// keeps it (`keptName`, "0f1.fld.damaged").
std::string EditorNotAFieldMessage(const std::string& fileName, const std::string& keptName);

}  // namespace fld
