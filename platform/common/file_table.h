// Open files and folders of the files service, as both backends see them (counts and shutdown).
#pragma once

#include <cstdint>

namespace platform::common {

// Files opened by openFileRead/ReadWrite/Append and not closed yet.
int32_t openFileCount();
// Folders examined by examineFolder and not finished yet.
int32_t openFolderCount();

// Folders the path resolver has listed since start-up (each listing is kept until the next
// forgetFileLookups).
int64_t folderReadCount();

// Closes every open file and finishes every examined folder (part of shutdownAll).
void closeAllFilesAndFolders();

}  // namespace platform::common
