// The "New Season..." and "Replace Field Picture..." window: the season's
// name and where its traps come from, the five pictures as thumbnails, a
// large preview of the chosen one in which dragging moves the crop, and a
// file chooser (a path field over a listing of its folder).
#include "editor/grounds_window.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>

#include "editor/editor_window.h"
#include "editor/window_layout.h"
#include "platform/imgui_host.h"

namespace editor {

namespace fs = std::filesystem;
using namespace layout;
using classic::Caption;

namespace {

// Takes the text after the last dot, so "a.jpg.txt" is refused and a name with no dot is never a
// picture; the cast to unsigned char keeps tolower defined for bytes above 127, and "Photo.JPG"
// passes.
bool IsPictureName(const std::string& name) {
  const auto dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  std::string ext = name.substr(dot + 1);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == "png" || ext == "jpg" || ext == "jpeg" || ext == "bmp";
}

// Copies at most N - 1 bytes and always ends with a terminator, so a longer text is cut short
// rather than overrunning the fixed ImGui buffer.
template <std::size_t N>
void CopyText(std::array<char, N>& to, const std::string& text) {
  const std::size_t n = std::min(text.size(), N - 1);
  std::memcpy(to.data(), text.data(), n);
  to[n] = '\0';
}

// The dialog's outer box, form px: all of the client area under the menu bar.
constexpr Box kGroundsBox{6, kMenuBarHeight + 4, kWindowWidth - 12, kWindowHeight - kMenuBarHeight - 8};

}  // namespace

// A folder that cannot be opened gives an empty list, without even ".."; an error partway through
// keeps what was read so far.
std::vector<ListedEntry> ListPictureFolder(const std::string& folder, std::size_t limit) {
  std::vector<ListedEntry> folders, files;
  std::error_code ec;
  fs::directory_iterator it(folder, ec), end;
  if (ec) return {};
  // The limit counts only folders and files, so the result can hold limit + 1 entries with "..";
  // it is applied before sorting, so which entries survive follows the directory's own order.
  for (; it != end && folders.size() + files.size() < limit; it.increment(ec)) {
    if (ec) break;
    const std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    std::error_code typeEc;
    // A failed type check reads as "not a folder", and the entry is then kept only if its name
    // looks like a picture.
    if (it->is_directory(typeEc)) folders.push_back({name, true});
    else if (IsPictureName(name)) files.push_back({name, false});
  }
  const auto byName = [](const ListedEntry& a, const ListedEntry& b) { return a.name < b.name; };
  // Byte-wise comparison: upper-case names sort before lower-case ones, so "Zoo" comes before
  // "apple".
  std::sort(folders.begin(), folders.end(), byName);
  std::sort(files.begin(), files.end(), byName);
  std::vector<ListedEntry> all{{"..", true}};
  all.insert(all.end(), folders.begin(), folders.end());
  all.insert(all.end(), files.begin(), files.end());
  return all;
}

std::string FolderOfPath(const std::string& path) {
  std::error_code ec;
  // An empty path lists the root; so does a bare file name such as "a.png", whose parent is empty.
  if (path.empty()) return "/";
  // An existing folder lists itself; anything else, including a half-typed name such as
  // "/home/us", lists the folder above it, "/home/".
  if (fs::is_directory(path, ec)) return path.back() == '/' ? path : path + "/";
  std::string parent = fs::path(path).parent_path().string();
  if (parent.empty()) parent = "/";
  return parent.back() == '/' ? parent : parent + "/";
}

// Runs every frame; while the dialog is closed it only clears wasOpen, so the next opening copies
// the dialog's text into the buffers afresh.
void EditorWindow::DrawGrounds() {
  GroundsDialog& g = editor_.grounds;
  if (!g.Open()) {
    if (groundsView_) groundsView_->wasOpen = false;
    return;
  }
  if (!groundsView_) groundsView_ = std::make_unique<GroundsView>();
  GroundsView& v = *groundsView_;
  const bool newSeason = g.mode == GroundsDialog::Mode::NewSeason;
  if (!v.wasOpen) {
    v.wasOpen = true;
    CopyText(v.path, g.pathText);
    CopyText(v.name, g.name);
    // Forces the previews to be redrawn on the first open frame, whatever the dialog's version is.
    v.shownVersion = ~0u;
    openMenu_ = -1;
    seasonListOpen_ = false;
  }
  // 1. Previews, redrawn from the small copies when a picture or crop changed.
  if (!v.cropTexture) {
    for (void*& t : v.thumbTextures) t = host_->CreateTexture(kThumbWidth, kThumbHeight);
    v.cropTexture = host_->CreateTexture(kCropPreviewWidth, kCropPreviewHeight);
  }
  // All five thumbnails and the large preview are refitted only when the dialog's version has
  // moved; an empty slot is drawn plain grey.
  if (v.shownVersion != g.version) {
    v.shownVersion = g.version;
    for (std::size_t i = 0; i < 5; ++i) {
      const ChosenPicture& p = g.pictures[i];
      if (p.Loaded()) FitPicture(p.proxy, p.crop, kThumbWidth, kThumbHeight, v.thumbs[i]);
      else v.thumbs[i].Reset(kThumbWidth, kThumbHeight, plat::Rgb(128, 128, 128));
      host_->UpdateTexture(v.thumbTextures[i], v.thumbs[i]);
    }
    const ChosenPicture& shown = g.pictures[static_cast<std::size_t>(g.slot)];
    if (shown.Loaded()) FitPicture(shown.proxy, shown.crop, kCropPreviewWidth, kCropPreviewHeight, v.crop);
    else v.crop.Reset(kCropPreviewWidth, kCropPreviewHeight, plat::Rgb(128, 128, 128));
    host_->UpdateTexture(v.cropTexture, v.crop);
  }

  ImDrawList* dl = ImGui::GetWindowDrawList();
  const std::string title = newSeason ? "New Season" : "Replace Field Picture";
  const Box client = classic::DialogFrame(dl, font_, kGroundsBox, title);
  const float cx = client.x + 8, cy = client.y + 6;

  // 2. The name and the traps' season (new season only).
  if (newSeason) {
    classic::DrawCaption(dl, font_, ImVec2(cx, cy + 3), Caption{"Season name:"});
    ImGui::SetCursorScreenPos(ImVec2(cx + 76, cy));
    ImGui::PushItemWidth(200);
    // The typed text lives in v.name and reaches g.name only when edited, so a name changed
    // elsewhere while the dialog is open is not shown until it reopens.
    if (ImGui::InputText("##txtSeasonName", v.name.data(), v.name.size())) g.name = v.name.data();
    ImGui::PopItemWidth();
    RefreshSeasonLabels();
    const int count = static_cast<int>(seasonLabels_.size());
    // An index past the known seasons is labelled "Season 1"; the button cycles through the
    // seasons, is enabled only with more than one, and the max(1, count) keeps the modulo off
    // zero.
    const std::string from = "Traps from: " + (g.trapSeason < count ? seasonLabels_[static_cast<std::size_t>(g.trapSeason)]
                                                                     : std::string("Season 1"));
    if (classic::PushButton(dl, font_, "cmdTrapSeason", Box{cx + 300, cy - 2, 292, 21}, from, count > 1).clicked)
      g.trapSeason = (g.trapSeason + 1) % std::max(1, count);
  } else {
    classic::DrawCaption(dl, font_, ImVec2(cx, cy + 3),
                         Caption{"A new picture for Field " + std::to_string(editor_.fieldNumber) + ", in place of " +
                                 editor_.artFileName + "."});
  }

  // 3. The thumbnails: a click shows that picture in the large preview.
  const float ty = cy + 28;
  for (int i = 0; i < g.Slots(); ++i) {
    const Box b{cx + static_cast<float>(i) * (kThumbWidth + 8), ty + 14, kThumbWidth, kThumbHeight};
    const std::string label = newSeason ? "Field " + std::to_string(i + 1) : "Field " + std::to_string(editor_.fieldNumber);
    classic::DrawCaption(dl, font_, ImVec2(b.x, ty), Caption{label, classic::kText, true, false});
    dl->AddImage(v.thumbTextures[static_cast<std::size_t>(i)], b.Min(), b.Max());
    if (i == g.slot) dl->AddRect(ImVec2(b.x - 2, b.y - 2), ImVec2(b.x + b.w + 2, b.y + b.h + 2), classic::Col(0, 0, 128), 0, 0, 2);
    ImGui::SetCursorScreenPos(b.Min());
    ImGui::PushID(i);
    // Picking a different thumbnail bumps the version so the large preview redraws with that
    // picture; clicking the current one changes nothing.
    if (ImGui::InvisibleButton("thumb", ImVec2(b.w, b.h)) && g.slot != i) {
      g.slot = i;
      ++g.version;
    }
    ImGui::PopID();
  }

  // 4. The large preview: dragging it moves the picture inside the crop.
  const Box crop{cx, ty + 14 + kThumbHeight + 22, kCropPreviewWidth, kCropPreviewHeight};
  classic::DrawCaption(dl, font_, ImVec2(crop.x, crop.y - 16),
                       Caption{"Drag the picture to place the field in it.", classic::kText, true, false});
  dl->AddImage(v.cropTexture, crop.Min(), crop.Max());
  classic::Bevel(dl, Box{crop.x - 2, crop.y - 2, crop.w + 4, crop.h + 4}, classic::Edge::Sunken);
  ImGui::SetCursorScreenPos(crop.Min());
  ImGui::InvisibleButton("picCrop", ImVec2(crop.w, crop.h));
  if (ImGui::IsItemActive()) {
    // From where the button went down: a move that reached the window in the
    // same frame as the press is no part of the drag.
    const ImVec2 d = ImGui::GetMouseDragDelta(ImGuiMouseButton_Left, 0.0f);
    // The delta is reset every frame, so each frame passes only its own motion: four 5 px moves
    // add up to a 20 px drag.
    if (d.x != 0 || d.y != 0) g.DragShown(d.x, d.y);
    ImGui::ResetMouseDragDelta(ImGuiMouseButton_Left);
  }

  // 5. The file chooser: the path, its folder's pictures and folders.
  const float fx = crop.x + crop.w + 14, fw = client.x + client.w - 8 - fx;
  classic::DrawCaption(dl, font_, ImVec2(fx, crop.y - 16), Caption{"Picture file (PNG, JPEG or BMP):"});
  ImGui::SetCursorScreenPos(ImVec2(fx, crop.y));
  ImGui::PushItemWidth(fw);
  if (ImGui::InputText("##txtPicturePath", v.path.data(), v.path.size())) g.pathText = v.path.data();
  ImGui::PopItemWidth();
  const std::string folder = FolderOfPath(g.pathText);
  // The folder is read again only when it changes, so files that appear in the listed folder show
  // up only after another folder has been listed.
  if (folder != v.listedFolder) {
    v.listedFolder = folder;
    v.listing = ListPictureFolder(folder);
  }
  const Box list{fx, crop.y + 24, fw, crop.h + 40};
  classic::Fill(dl, list, classic::kWindow);
  classic::Bevel(dl, list, classic::Edge::Sunken);
  ImGui::SetCursorScreenPos(ImVec2(list.x + 2, list.y + 2));
  ImGui::BeginChild("lstFiles", ImVec2(list.w - 4, list.h - 4), false);
  for (std::size_t k = 0; k < v.listing.size(); ++k) {
    const ListedEntry& e = v.listing[k];
    const std::string shown = e.folder ? e.name + "/" : e.name;
    ImGui::PushID(static_cast<int>(k));
    // Highlighted only when the path is exactly the listed folder plus this name.
    const bool chosen = !e.folder && g.pathText == folder + e.name;
    if (ImGui::Selectable(shown.c_str(), chosen, ImGuiSelectableFlags_AllowDoubleClick)) {
      // ".." drops the trailing slash and takes the parent: "/a/b/" becomes "/a/"; at "/" the
      // parent is empty and FolderOfPath turns that back into "/".
      std::string next = e.name == ".." ? FolderOfPath(fs::path(folder.substr(0, folder.size() - 1)).parent_path().string())
                                        : folder + e.name + (e.folder ? "/" : "");
      g.pathText = next;
      CopyText(v.path, next);
      // A single click on a file only fills the path; a double click also asks for it to be loaded
      // into the shown slot.
      if (!e.folder && ImGui::IsMouseDoubleClicked(0)) Post(ActionKind::GroundsChoose, g.slot);
    }
    ImGui::PopID();
  }
  ImGui::EndChild();
  const Box use{fx, list.y + list.h + 6, fw, 25};
  const std::string useCaption = newSeason ? "Use for Field " + std::to_string(g.slot + 1) : "Use This Picture";
  if (classic::PushButton(dl, font_, "cmdUsePicture", use, useCaption, true).clicked)
    Post(ActionKind::GroundsChoose, g.slot);

  // 6. Make / Replace and Cancel.
  const float by = client.y + client.h - 34;
  bool ready = true;
  // Every slot the mode uses must be loaded: all five for a new season, only slot 0 for a replaced
  // picture.
  for (int i = 0; i < g.Slots(); ++i) ready = ready && g.pictures[static_cast<std::size_t>(i)].Loaded();
  if (classic::PushButton(dl, font_, "cmdGroundsOk", Box{client.x + client.w - 220, by, 100, 27},
                          newSeason ? "Make Season" : "Replace", ready, true).clicked)
    Post(ActionKind::GroundsOk);
  if (classic::PushButton(dl, font_, "cmdGroundsCancel", Box{client.x + client.w - 112, by, 100, 27}, "Cancel", true)
          .clicked)
    Post(ActionKind::GroundsCancel);
}

}  // namespace editor
