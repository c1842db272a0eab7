#pragma once
// Replacing a file without ever leaving it half written: the bytes go to a
// temporary file in the same folder, which is then renamed over the old one.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace kelo {

struct WriteError {
    int code = 0;            // errno of the failure, 0 when none
    std::string description; // the system's text
};

// The temporary file has a name of its own ("<prefix><name>.<unique>.tmp"),
// created exclusively, so two writers of one file never write into the same one.
// Empty error on success. ownerOnly makes the file readable by its owner alone
// (it is set before the rename, so the secret is never readable by others).
WriteError ReplaceFile(const std::filesystem::path& target, std::string_view bytes, bool ownerOnly = false,
                       const std::string& temporaryPrefix = ".");
// The same for a copy of another file: the target is either the whole copy or
// left as it was.
WriteError ReplaceFileWithCopy(const std::filesystem::path& target, const std::filesystem::path& source);
// The same for bytes that a writer puts into the temporary file's descriptor
// (a download, an unpacked entry): when it answers false the target stays as it was.
WriteError ReplaceFileWriting(const std::filesystem::path& target, const std::function<bool(int fd)>& write,
                              bool ownerOnly = false);
// Removes the temporary files that writes of target with the default prefix
// left behind (a crash between creating and renaming one). Only for a caller
// that holds the target's lock: no write of it can be under way.
void RemoveLeftTemporaries(const std::filesystem::path& target);

} // namespace kelo
