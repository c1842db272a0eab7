#include "commands/ServerSettings.h"

#include "base/KeloConfig.h"

namespace kelo {

bool ReadServerSettings(Context& ctx) {
    ReadKeloLocalIni(ctx);
    return ReadKeloHttpIni(ctx);
}

} // namespace kelo
