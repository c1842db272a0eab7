// What the federation's servers send back, on arbitrary bytes: the answers of
// the upload scripts (as JSON and as anything else) and the update listing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzContext.h"
#include "net/Upload.h"
#include "net/UpdateCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kelo;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Context& ctx = fuzz::ImportContext();
    for (const char* type : {"application/json", "text/html"}) {
        TransferOutcome answer;
        answer.status = 200;
        answer.contentType = type;
        answer.body = text;
        const UploadResult report = ReadReportAnswer(ctx, answer);
        fuzz::Check(report.status != UploadStatus::Failed);
        (void)ReadResultAnswer(ctx, answer);
    }
    if (const auto files = ReadListing(text, "https://kelo.example/api/list.php"))
        for (const ListedFile& f : *files) {
            fuzz::Check(!f.name.empty() && f.name.find('/') == std::string::npos);
            (void)ServerIsNewer(f.mtime, 0);
            (void)InstallerIsNewer(f.name, "v6.34");
        }
    return 0;
}
