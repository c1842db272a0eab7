#pragma once
// Sending a rating report to the federation: the span of rounds, the report
// written, its upload, the notice through the federation's mail script, and the
// rounds recorded as sent. The sending dialog and `kelo-cli send` both drive it.

#include <filesystem>
#include <optional>
#include <string>

#include "base/Context.h"
#include "model/Tournament.h"
#include "net/Upload.h"

namespace kelo {

enum class ReportKind { Fide = 0, National = 1 };

class ReportSending {
  public:
    enum class State { Choosing, Ready, Sent };

    // The command's refusals (and for FIDE the tournament's fields), the FIDE
    // ids refreshed from the national database, the standings; nullopt once the
    // user has been told why not.
    static std::optional<ReportSending> Open(Context& ctx, Tournament& t, ReportKind kind);

    // What the dialog shows.
    [[nodiscard]] ReportKind Kind() const { return kind_; }
    [[nodiscard]] State Stage() const { return state_; }
    [[nodiscard]] int First() const { return first_; }
    [[nodiscard]] int Last() const { return last_; }
    [[nodiscard]] int SentFrom() const { return sentFrom_; }
    [[nodiscard]] int SentTo() const { return sentTo_; }
    // The span may be changed by an administrator only.
    [[nodiscard]] bool SpanEditable() const { return adminMode_; }
    [[nodiscard]] const std::string& Club() const { return club_; }
    [[nodiscard]] const std::string& Explanation() const { return explanation_; }
    [[nodiscard]] const std::string& FideIdText() const { return fideIdText_; }
    [[nodiscard]] const std::string& NonAffiliated() const { return nonAffiliated_; }
    [[nodiscard]] const std::string& ResultText() const { return resultText_; }
    [[nodiscard]] const std::filesystem::path& Report() const { return report_; }
    // The administrator code as the core keeps it (emptied after a wrong one).
    [[nodiscard]] const std::string& Code() const { return code_; }

    // The fields the user fills (texts in code page 1252).
    std::string email;
    bool keepEmail = false;
    bool affiliatedOnly = false;

    // A code equal to a configured administrator code opens the span.
    void TypeCode(const std::string& code);
    // A new span: refused (and told) unless an administrator code was typed;
    // for FIDE, tells when it crosses a change of tournament id.
    bool ChangeSpan(int first, int last);
    // Writes the report; true when it is ready to be sent.
    bool Generate();
    // Uploads it, then the mail step and the rounds recorded; true when sent.
    bool Send(const TransferSettings& settings);

  private:
    ReportSending(Context& ctx, Tournament& t, ReportKind kind) : ctx_(&ctx), t_(&t), kind_(kind) {}
    void Initialise();
    bool SpanFromFideRanges();
    struct FideRanges {
        std::size_t first, last; // the registrations holding the span's two ends
    };
    // Told when either end lies in no registration's rounds.
    std::optional<FideRanges> RangesOf(int first, int last);
    [[nodiscard]] bool TestMode() const;
    void MailStep();

    Context* ctx_;
    Tournament* t_;
    ReportKind kind_;
    State state_ = State::Choosing;
    int first_ = -1, last_ = -1, sentFrom_ = 0, sentTo_ = 0;
    int fideBlock_ = 1; // the FIDE registration of the first round (1-based)
    std::string code_, club_, explanation_, fideIdText_, nonAffiliated_, resultText_;
    bool adminMode_ = false;
    std::filesystem::path report_;
};

// The players with a round entry who are not affiliated: the national ones,
// a rule, the others ("" when none).
[[nodiscard]] std::string NonAffiliatedPlayers(const Context& ctx, const Tournament& t);

} // namespace kelo
