#include "reports/FideNames.h"

#include "base/Context.h"
#include "base/RatingDatabase.h"
#include "model/TextUtil.h"

namespace kelo {

std::string FideName(Context& ctx, int fideId) {
    RECPLAY rec;
    if (fideId == 0 || !ctx.databases.ReadFideOnly(fideId, rec)) return {};
    return TrimCopy(rec.FideName);
}

std::string FideNames(Context& ctx, std::string_view ids) {
    std::string names;
    for (const std::string& id : SplitIds(ids)) {
        const std::string name = FideName(ctx, LeadingInt(id));
        if (!name.empty()) names += (names.empty() ? "" : "; ") + name;
    }
    return names;
}

} // namespace kelo
