// The downloaded database archives on arbitrary bytes: whatever the archive, an
// unpacking writes nothing outside its folder.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "FuzzContext.h"
#include "net/ZipArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    static const fs::path root = fs::temp_directory_path() / ("kelo-fuzz-zip-" + std::to_string(::getpid()));
    const fs::path archive = root / "a.zip", folder = root / "inside" / "out";
    fs::remove_all(root);
    fs::create_directories(folder);
    std::ofstream(archive, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    (void)kelo::UnpackArchive(archive, folder, 1 << 20);
    for (const auto& entry : fs::recursive_directory_iterator(root))
        kelo::fuzz::Check(entry.path() == archive || entry.path() == root / "inside" ||
                          entry.path().string().rfind(folder.string(), 0) == 0);
    fs::remove_all(root);
    return 0;
}
