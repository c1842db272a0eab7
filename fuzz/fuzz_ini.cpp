// The configuration readers on arbitrary bytes: the section loader, the server
// and upload files, and the scrambled user and password.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "base/KeloConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const char* header : {"[LANGUAGE]", "[FILES]", "[FONT]", "[UPDATE]"}) {
        if (const auto section = kelo::IniSection::Parse(text, header)) {
            (void)section->Text("KeloPathDir", "./");
            (void)section->Int("lfHeight", -12);
            (void)section->Byte("lfItalic", 0);
        }
    }
    std::istringstream server(text);
    (void)kelo::ParseKeloHttpIni(server);
    std::istringstream upload(text);
    const kelo::LocalIniReading reading = kelo::ParseKeloLocalIni(upload);
    (void)kelo::FormatKeloLocalIni(reading.local, 0x80);
    std::string user, password;
    kelo::UnscrambleUserPassword(text, user, password);
    return 0;
}
