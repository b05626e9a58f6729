// Loading the field to play: its traps from the field file and its picture
// into the world.
#include <string>

#include "formats/field_file.h"
#include "play/engine.h"

namespace play {

bool Engine::LoadField() {
  if (hooks_.menuLayer != nullptr) {
    hooks_.menuLayer->visible = false;
    hooks_.menuLayer->RemovePicture();
  }
  // The wipe that ended the last showing drew over the frame.
  picMain_.ShowAnew();
  platform_.Repaint();
  const int field = ps_.fieldNumber;
  std::string bytes;
  // The user's own copy of a file comes first; a damaged one is reported
  // like any other, so that its owner knows.
  const std::string fieldFile = folders_.Find(fld::FieldFileName(ps_.seasonNumber, field));
  const std::string picture = folders_.Find(fld::FieldPictureName(ps_.seasonNumber, field));
  const bool fieldOk = fld::ReadFileBytes(fieldFile, bytes) == fld::ReadStatus::Ok &&
                       fld::ParseGameField(bytes, ps_.trapCount, ps_.traps) == fld::ReadStatus::Ok;
  // A picture that cannot be loaded (missing, cut off, a header claiming an
  // absurd size) is the picture's fault, not the field file's: say which.
  const bool pictureOk = fieldOk && picMask_.LoadPicture(picture, fld::kWorldWidth, fld::kWorldHeight);
  if (!pictureOk) {
    // Play goes on with what is in memory: the records read before the
    // failure and the picture already there.
    platform_.SetBusyCursor(false);
    ShowMessage(fieldOk ? fld::FieldPictureFailureMessage(fld::FieldPictureName(ps_.seasonNumber, field))
                        : fld::GameFieldFailureMessage(field));
    return false;
  }
  ps_.stopRequested = 0;
  ps_.scrollX = 500;
  ps_.scrollY = 300;
  return true;
}

}  // namespace play
