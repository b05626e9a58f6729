// The two handbooks, pellory.html and fieldsmith.html: hand-written pages
// kept beside this file in data/help/, copied byte for byte into the
// program folder.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "art/generators.h"
#include "field/asset_names.h"

namespace art {

namespace {

// The pages' folder in the source tree, named by the build (a compiler
// cache may make __FILE__ relative to some other folder).
std::filesystem::path HelpFolder() {
  return std::filesystem::path(PEL_ART_DATA) / "help";
}

void CopyPage(const Context& ctx, const char* name) {
  const std::filesystem::path from = HelpFolder() / name;
  std::error_code error;
  std::filesystem::copy_file(from, ctx.out + name, std::filesystem::copy_options::overwrite_existing, error);
  if (error) {
    std::fprintf(stderr, "artgen: cannot copy %s: %s\n", from.string().c_str(), error.message().c_str());
    std::exit(1);
  }
}

}  // namespace

void WriteHelpPages(const Context& ctx) {
  CopyPage(ctx, fld::kGameHelp);
  CopyPage(ctx, fld::kEditorHelp);
}

}  // namespace art
