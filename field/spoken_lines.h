// The words the game's voices speak, each beside the sound file that holds
// it: the generator speaks these texts into those files, and the play view
// captions the same texts, so what is heard and what is read cannot differ.
#pragma once

#include <string_view>

namespace fld {

struct SpokenLine {
  const char* file;  // a wave file of the program folder
  const char* text;  // the words spoken in it, as a caption shows them
};

// The shooter's call words, by `voiceCommand` 0..2; the options screen names
// the same words. The call of voice `voiceGender` g and word w is the file
// "c0" + g + w + ".wav".
inline constexpr const char* kCallWords[3] = {"Pull!", "Mark!", "Hup!"};
// The call's words for a `voiceCommand`; empty outside 0..2 (no file is made
// for it).
constexpr std::string_view CallWords(int voiceCommand) {
  return voiceCommand >= 0 && voiceCommand < 3 ? kCallWords[voiceCommand] : "";
}

// The referee after a break made with a wild swing ("r00" + k, k 1..4).
inline constexpr SpokenLine kSwingRemarks[4] = {{"r001.wav", "Good break, but swing smoothly."},
                                                {"r002.wav", "Don't chase it."},
                                                {"r003.wav", "Smooth swing, please."},
                                                {"r004.wav", "Keep the gun moving steadily."}};
// The referee after a presentation without a break ("br00" + k, k 1..4).
inline constexpr SpokenLine kLostRemarks[4] = {{"br001.wav", "Lost."},
                                               {"br002.wav", "Behind it."},
                                               {"br003.wav", "Over the top."},
                                               {"br004.wav", "Keep your head on the stock."}};
// The cheer after a station without a miss ("tr00" + k, k 1..3).
inline constexpr SpokenLine kCheers[3] = {{"tr001.wav", "Perfect station!"},
                                          {"tr002.wav", "Well shot, a full house!"},
                                          {"tr003.wav", "Not a single miss. Well done!"}};

// The words spoken in the remark or cheer file `file`; empty when the file
// holds no words of these tables.
constexpr std::string_view SpokenWords(std::string_view file) {
  for (const auto* table : {static_cast<const SpokenLine*>(kSwingRemarks), static_cast<const SpokenLine*>(kLostRemarks)})
    for (int i = 0; i < 4; ++i)
      if (file == table[i].file) return table[i].text;
  for (const SpokenLine& l : kCheers)
    if (file == l.file) return l.text;
  return {};
}

}  // namespace fld
