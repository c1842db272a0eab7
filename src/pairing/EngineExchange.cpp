#include "pairing/EngineExchange.h"

#include "base/FileAge.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <vector>

#include "base/Context.h"
#include "base/TextFiles.h"
#include "model/Encoding.h"
#include "model/TextUtil.h"
#include "pairing/EngineInput.h"
#include "pairing/EngineOutput.h"
#include "pairing/EngineProcess.h"
#include "pairing/RoundEntries.h"

namespace kelo {
namespace fs = std::filesystem;
namespace {

constexpr int kKeepDays = 180;
constexpr int kEngineRefusedInput = 3; // the engine protocol's status for an input it cannot read
constexpr std::size_t kMaxBaseChars = 80;    // the file names stay well below the system's limit
constexpr std::size_t kMaxEngineMessage = 16 * 1024;

struct GroupFiles {
    fs::path input;
    fs::path output;
    fs::path checkList;
    fs::path errors; // whatever the engine prints
};

std::string BaseName(const Tournament& t) {
    std::string base = CleanFileName(FoldAccents(t.hdr.Tournoi));
    std::erase_if(base, [](char c) { return static_cast<unsigned char>(c) < ' '; });
    if (base.size() > kMaxBaseChars) base.resize(kMaxBaseChars);
    TrimInPlace(base);
    return base.empty() ? "Kelo" : Cp1252ToUtf8(base);
}

GroupFiles FilesOf(const fs::path& folder, const std::string& base, int round, int group) {
    const std::string stem = base + Format(".R%02d.C%02d", round, group);
    return {folder / (stem + ".trn"), folder / (stem + ".txt"), folder / (stem + ".list"),
            folder / Format("java_error_R%02d.C%02d.txt", round, group)};
}

std::string ForDisplay(const fs::path& path) { return Utf8ToCp1252ForDisplay(path.filename().string()); }

void TellJavaMissing(Context& ctx) {
    ctx.Tell("_JAVA_NOT_INSTALLED_1",
             Format("%s\n%s\n%s", ctx.Translate("_JAVA_NOT_INSTALLED_1").c_str(),
                    ctx.Translate("_JAVA_NOT_INSTALLED_2").c_str(), ctx.Translate("_JAVA_NOT_INSTALLED_3").c_str()),
             Icon::Warning, ctx.Translate("_PAIRING"));
}

void TellEngineAbsent(Context& ctx, const fs::path& file) {
    ctx.Tell("_JAVAFO_JAR_ABSENT",
             Format("%s\n(%s)", ctx.Translate("_JAVAFO_JAR_ABSENT").c_str(), Utf8ToCp1252ForDisplay(file.string()).c_str()),
             Icon::Warning, ctx.Translate("_PAIRING"));
}

void TellCannotStart(Context& ctx, int error) {
    const std::string caption = ctx.Translate("_JAVA_ERROR_EXECUTE");
    ctx.Tell("_JAVA_ERROR_EXECUTE", Format("%s failed with error %d: %s", caption.c_str(), error, std::strerror(error)),
             Icon::Error, caption);
    ctx.Tell("_JAVA_ERROR_EXECUTE", Format("Rc=%d SystemError %d (%s)", error, error, std::strerror(error)),
             Icon::Warning, caption);
}

// The texts of the given keys, one a line.
std::string Lines(const Context& ctx, std::initializer_list<const char*> keys) {
    std::string text;
    for (const char* key : keys) text += ctx.Translate(key) + "\n";
    return text;
}

// What the engine printed, one line after another, trailing blanks removed.
std::string EngineMessages(const fs::path& errors) {
    int error = 0;
    std::optional<std::string> printed = ReadAnswerFile(errors, error);
    if (!printed) return "";
    if (printed->size() > kMaxEngineMessage) printed->resize(kMaxEngineMessage);
    std::string text;
    std::size_t from = 0;
    while (from < printed->size()) {
        const std::size_t to = std::min(printed->find('\n', from), printed->size());
        std::string line = printed->substr(from, to - from);
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
        text += "\n" + Utf8ToCp1252ForDisplay(line);
        from = to + 1;
    }
    return text;
}

void TellNoPairing(Context& ctx, const TournamentHeader& h) {
    std::string text = ctx.Translate("_JAVAFO_NO_TXTFILE_2");
    if (h.PlusieursRencontres == 0) text += "\n" + ctx.Translate("_JAVAFO_NO_TXTFILE_4");
    text += "\n" + ctx.Translate("_JAVAFO_NO_TXTFILE_6") + "\n";
    ctx.Tell("_JAVAFO_NO_TXTFILE_2", text, Icon::Warning, ctx.Translate("_JAVAFO_NO_PAIRING"));
}

void TellNoAnswer(Context& ctx, int error, const GroupFiles& files) {
    const std::string text = Format("SystemError %d\n%s\n", error, ForDisplay(files.output).c_str()) +
                             Lines(ctx, {"_JAVAFO_NO_TXTFILE_1", "_JAVAFO_NO_TXTFILE_2", "_JAVAFO_NO_TXTFILE_3",
                                         "_JAVAFO_NO_TXTFILE_4", "_JAVAFO_NO_TXTFILE_5", "_JAVAFO_NO_TXTFILE_6",
                                         "_JAVAFO_NO_TXTFILE_9"}) +
                             EngineMessages(files.errors) + "\n";
    ctx.Tell("_JAVAFO_NO_TXTFILE_1", text, Icon::Warning, ctx.Translate("_JAVAFO_NO_PAIRING"));
}

void TellDamagedAnswer(Context& ctx, const GroupFiles& files) {
    const std::string text = ctx.Translate("_JAVAFO_TXTFILE_DAMAGED") + "\n" + ForDisplay(files.output) + "\n" +
                             Lines(ctx, {"_JAVAFO_NO_TXTFILE_3", "_JAVAFO_NO_TXTFILE_6", "_JAVAFO_NO_TXTFILE_9"}) +
                             EngineMessages(files.errors) + "\n";
    ctx.Tell("_JAVAFO_TXTFILE_DAMAGED", text, Icon::Warning, ctx.Translate("_JAVAFO_NO_PAIRING"));
}

// The engine read the input and refused it: its own words say why, and the round the
// fallback pairs is not the engine's.
void TellInputRefused(Context& ctx, const GroupFiles& files) {
    const std::string text = ctx.Translate("_JAVAFO_INPUT_REFUSED") + "\n" + ForDisplay(files.input) +
                             EngineMessages(files.errors) + "\n" + ctx.Translate("_JAVAFO_INPUT_REFUSED_2") + "\n";
    ctx.Tell("_JAVAFO_INPUT_REFUSED", text, Icon::Warning, ctx.Translate("_JAVAFO_NO_PAIRING"));
}

// An answer left by an earlier pairing of the round must never pass for the new one.
void RemoveAnswers(const GroupFiles& files) {
    std::error_code ec;
    for (const fs::path* path : {&files.output, &files.checkList, &files.errors}) fs::remove(*path, ec);
}

std::vector<GroupFiles> WriteInputs(Context& ctx, Tournament& t, const std::vector<EngineGroup>& groups,
                                    const fs::path& folder) {
    SetRoundExtraPoints(t);
    const std::string colour = FirstBoardColour(t.hdr, ctx.random);
    const std::string base = BaseName(t);
    std::vector<GroupFiles> files;
    for (const EngineGroup& group : groups) {
        const GroupFiles& f = files.emplace_back(FilesOf(folder, base, t.RondesJouees, group.number));
        RemoveAnswers(f);
        auto out = OpenTextForWrite(ctx, f.input, true);
        // A half-written input could still be paired, leaving players out.
        if (out && !(*out << EngineInputText(t, group, colour)).flush()) {
            out->close();
            std::error_code ec;
            fs::remove(f.input, ec);
        }
    }
    return files;
}

// Runs the engine on every group's input; the exit status of each run in `statuses`.
bool RunEngine(Context& ctx, const EngineProgram& engine, const std::optional<fs::path>& java, const fs::path& folder,
               const std::vector<GroupFiles>& files, std::vector<int>& statuses) {
    for (const GroupFiles& f : files) {
        const ProgramRun run = RunProgram(EngineArguments(engine, java, f.input, f.output), folder, f.errors);
        if (run.spawnError != 0) {
            TellCannotStart(ctx, run.spawnError);
            return false;
        }
        ctx.trace.Trace("RunSwissEngine", Format("%s exit %d", f.input.filename().c_str(), run.exitStatus));
        statuses.push_back(run.exitStatus);
    }
    return true;
}

// Every group's answer, each failure told; true when every group was paired.
bool CollectAnswers(Context& ctx, const Tournament& t, const std::vector<EngineGroup>& groups,
                    const std::vector<GroupFiles>& files, const std::vector<int>& statuses,
                    std::vector<EnginePairs>& answers) {
    bool allPaired = true;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        int error = 0;
        const std::optional<std::string> text = ReadAnswerFile(files[i].output, error);
        EnginePairs answer = text ? ParseEnginePairs(*text, static_cast<int>(groups[i].players.size())) : EnginePairs{};
        if (!text && statuses[i] == kEngineRefusedInput)
            TellInputRefused(ctx, files[i]);
        else if (!text)
            TellNoAnswer(ctx, error, files[i]);
        else if (answer.status == PairsStatus::NoPairing)
            TellNoPairing(ctx, t.hdr);
        else if (answer.status == PairsStatus::Damaged)
            TellDamagedAnswer(ctx, files[i]);
        allPaired = allPaired && text && answer.status == PairsStatus::Paired;
        answers.push_back(std::move(answer));
    }
    return allPaired;
}

void ReadAnswers(Tournament& t, const std::vector<EngineGroup>& groups, const std::vector<GroupFiles>& files,
                 const std::vector<EnginePairs>& answers) {
    TableCounters tables = FirstTables(t.hdr);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        ReadEnginePairs(t, groups[i], answers[i].pairs, tables);
        int error = 0;
        if (const auto list = ReadAnswerFile(files[i].checkList, error))
            ReadEngineCheckList(t, groups[i], ParseEngineCheckList(*list, static_cast<int>(groups[i].players.size())));
    }
}

void RemoveErrorFiles(const std::vector<GroupFiles>& files) {
    std::error_code ec;
    for (const GroupFiles& f : files) fs::remove(f.errors, ec);
}

} // namespace

fs::path EngineFolder(const Context& ctx) { return ctx.folders.data / "javaFO"; }

EngineOutcome RunSwissEngine(Context& ctx, Tournament& t, const std::string& engineOverride) {
    const fs::path folder = EngineFolder(ctx);
    std::error_code ec;
    fs::create_directories(folder, ec);
    const EngineProgram engine = ResolveEngine(ctx, engineOverride);
    std::optional<fs::path> java;
    if (engine.jar && !(java = FindWorkingJava(folder))) {
        TellJavaMissing(ctx);
        return EngineOutcome::NotRun;
    }
    if (!IsEngineFile(engine)) {
        TellEngineAbsent(ctx, engine.file);
        return EngineOutcome::NotRun;
    }

    const std::vector<EngineGroup> groups = BuildEngineGroups(t);
    const std::vector<GroupFiles> files = WriteInputs(ctx, t, groups, folder);
    std::vector<EnginePairs> answers;
    std::vector<int> statuses;
    const bool paired = RunEngine(ctx, engine, java, folder, files, statuses) &&
                        CollectAnswers(ctx, t, groups, files, statuses, answers);
    RemoveErrorFiles(files);
    if (paired) {
        ReadAnswers(t, groups, files, answers);
        MarkAbsentees(t);
    }
    t.AppariementFait = 1;
    t.Modifie = MODIFIE_USER;
    return paired ? EngineOutcome::Paired : EngineOutcome::NoPairing;
}

void PurgeEngineFolder(Context& ctx) {
    const fs::path folder = EngineFolder(ctx);
    const LocalDate today = ctx.clock.Now().date();
    std::vector<fs::path> old;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (WrittenBefore(it->path(), today, kKeepDays)) old.push_back(it->path());
    for (const fs::path& path : old) fs::remove(path, ec);
}

} // namespace kelo
