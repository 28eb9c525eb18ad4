// The preview's PNG output through the media writers.
#include <filesystem>

#include "tools/preview/lib/preview.h"

namespace preview {

bool writePng(const std::string& path, const Picture& picture, std::string* error) {
  if (picture.width <= 0 || picture.height <= 0) {
    *error = "the picture is empty";
    return false;
  }
  // The picture goes into a folder that exists; the preview makes none.
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (!folder.empty() && !std::filesystem::is_directory(folder)) {
    *error = "cannot write " + path + ": No such file or directory";
    return false;
  }
  const media::Bytes png = media::encodePngSimple(picture, 3);
  if (png.empty() || !media::writeFile(path, png)) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace preview
