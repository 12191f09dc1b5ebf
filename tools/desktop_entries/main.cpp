// zolta-desktop-entries FOLDER PROGRAM: writes the installed game's desktop entries into FOLDER,
// for the program at PROGRAM (its installed, absolute path): the menu's launcher, and the handler
// of the login redirect's default scheme, the same entry `zolta --install-desktop-entry` writes.
#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/os/DesktopEntry.h"
#include "platform_client/VexaSettings.h"

namespace {

namespace fs = std::filesystem;

std::string LauncherText(const fs::path& program) {
  return fmt::format(
      "[Desktop Entry]\n"
      "Type=Application\n"
      "Name=Zolta\n"
      "GenericName=Delivery game\n"
      "Comment=Drive the lanes and deliver on time\n"
      "Exec={}\n"
      "Icon=zolta\n"
      "Terminal=false\n"
      "Categories=Game;ArcadeGame;\n",
      Engine::Os::QuoteExecArgument(program.string()));
}

bool Write(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  return static_cast<bool>(out << text);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || !fs::path(argv[2]).is_absolute()) {
    std::fprintf(stderr, "usage: %s FOLDER PROGRAM (an absolute path)\n", argv[0]);
    return 1;
  }
  const fs::path folder = argv[1];
  const fs::path program = argv[2];
  const std::string scheme = Vexa::VexaSettings().mobileRedirectScheme;
  std::error_code error;
  fs::create_directories(folder, error);
  const bool written = Write(folder / "zolta.desktop", LauncherText(program)) &&
                       Write(folder / Engine::Os::DesktopEntryFileName(scheme), Engine::Os::DesktopEntryText(scheme, program));
  if (written) return 0;
  std::fprintf(stderr, "cannot write the desktop entries in %s\n", folder.c_str());
  return 1;
}
