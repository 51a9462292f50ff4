/*
 * Runs the model importer as a separate process, so that its crash or excess memory use does not
 * take the editor down. RunImporter makes a temporary folder, forks, and lets the child limit
 * itself before it becomes the importer. The parent polls for the end, then either turns the exit
 * status into a message or reads the answer file the child left in the folder. The outcome shares
 * ownership of that folder, which must outlive any use of an image inside it.
 */
#include "interchange/importer_process.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <thread>
#include <variant>
#include <vector>

#include "formats/file_io.h"
#include "interchange/hand_back.h"
#include "interchange/import_texts.h"

namespace gv {

namespace {

// Exit codes of the child that Failure tells apart; the last one is given by StartChild itself
// when exec fails.
constexpr int STATUS_UNREADABLE = 1, STATUS_OUT_OF_MEMORY = 3, STATUS_NOT_STARTED = 127;
constexpr size_t MAX_REASON = 400;

std::string NameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// Between fork and exec only calls that are safe in a child of a threaded parent.
[[noreturn]] void StartChild(const ImporterLimits& limits, const std::string& errors, char* const* argv) {
    // The hard limit lies one second above the soft one, so SIGXCPU comes first and Failure can
    // tell a slow run from a crash.
    const rlimit cpu{rlim_t(limits.cpuSeconds), rlim_t(limits.cpuSeconds + 1)};
    const rlimit space{rlim_t(limits.addressSpaceBytes), rlim_t(limits.addressSpaceBytes)};
    setrlimit(RLIMIT_CPU, &cpu);
    setrlimit(RLIMIT_AS, &space);
    // Both files are opened before the descriptors from 3 upwards are closed; the copies on 0, 1
    // and 2 survive that and the exec.
    const int nothing = open("/dev/null", O_RDWR);
    const int errorFile = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(nothing, 0);
    dup2(nothing, 1);
    dup2(errorFile, 2);
    // The editor's own files and sockets are none of the importer's business.
    close_range(3, ~0u, 0);
    // A name without a slash is looked up in the PATH, which the last resort of FindImporter
    // relies on.
    execvp(argv[0], argv);
    // Reached only when exec failed. _exit leaves out the exit handlers and stdio buffers
    // inherited from the editor, which must not run or be flushed twice.
    _exit(STATUS_NOT_STARTED);
}

// The child's status, or nothing when the wall clock ran out (it is killed).
std::optional<int> WaitFor(pid_t child, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    for (;;) {
        // WNOHANG returns 0 while the child still runs, which leaves room to check the deadline
        // between naps.
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) return status;
        if (done < 0 && errno != EINTR) return status;
        if (std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    kill(child, SIGKILL);
    // The killed child must still be waited for, or it would remain as a zombie; a signal that
    // interrupts the wait only restarts it.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return std::nullopt;
}

// The first line the library gave as its reason.
std::string Reason(const std::string& errors) {
    const std::vector<uint8_t> bytes = ReadWholeFile(errors, 1 << 20).bytes;
    std::string text(bytes.begin(), bytes.begin() + std::min(bytes.size(), MAX_REASON));
    // Without a line break find gives npos, and substr then keeps the whole text.
    text = text.substr(0, text.find('\n'));
    return text.empty() ? "unknown reason" : text;
}

// The signal case must come first, since WEXITSTATUS means something only for a child that exited
// by itself.
std::string Failure(int status, const std::string& model, const std::string& errors) {
    const std::string name = NameOf(model);
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        if (signal == SIGXCPU) return FormatText(text::IMPORTER_TOO_SLOW, name.c_str());
        return FormatText(text::IMPORTER_CRASHED, name.c_str(), signal);
    }
    const int code = WEXITSTATUS(status);
    if (code == STATUS_OUT_OF_MEMORY) return FormatText(text::IMPORTER_OUT_OF_MEMORY, name.c_str());
    if (code == STATUS_UNREADABLE) return FormatText(text::MODEL_UNREADABLE, name.c_str(), Reason(errors).c_str());
    return FormatText(text::IMPORTER_MISSING, name.c_str());
}

// Sets either the mesh or the message, never both.
void ReadAnswer(const std::string& answer, const std::string& model, ImportOutcome& outcome) {
    const FileContents file = ReadWholeFile(answer, MAX_HAND_BACK_BYTES);
    const std::string name = NameOf(model);
    if (file.status != FileContents::OK) {
        outcome.message = FormatText(text::BAD_HAND_BACK, name.c_str(), "no answer file of a usable size");
        return;
    }
    auto read = ReadHandBack(file.bytes);
    if (auto* reason = std::get_if<std::string>(&read)) {
        outcome.message = FormatText(text::BAD_HAND_BACK, name.c_str(), reason->c_str());
        return;
    }
    outcome.mesh = std::move(std::get<ImportedMesh>(read));
}

std::string MakeFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/gvedit-import-XXXXXX";
    // mkdtemp replaces the X's inside the string itself, so on success the pattern has become the
    // folder's path; an empty string means failure.
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

std::string ProgramFolder() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : program.parent_path().string();
}

}  // namespace

ImportFolder::~ImportFolder() {
    // The overload with an error code reports a failed removal there instead of throwing out of
    // the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

ImportOutcome RunImporter(const std::string& importer, const std::string& model, const ImporterLimits& limits) {
    ImportOutcome outcome;
    const std::string folder = MakeFolder();
    if (folder.empty()) {
        outcome.message = FormatText(text::IMPORTER_MISSING, NameOf(model).c_str());
        return outcome;
    }
    // From here on the folder has an owner, so it goes away on failure too once the caller drops
    // the outcome.
    outcome.folder = std::make_shared<ImportFolder>(folder);
    const std::string answer = folder + "/answer", errors = folder + "/errors";
    std::vector<std::string> args{importer, model, answer};
    // Built before the fork, because allocating in the child could wait forever on a lock another
    // thread held. The pointers lead into args, which must not change afterwards.
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) StartChild(limits, errors, argv.data());
    // A wait status holds the exit code in its second byte, so 127 << 8 makes a failed fork look
    // like a child that exited with 127.
    const std::optional<int> status = child < 0 ? std::optional<int>(STATUS_NOT_STARTED << 8) : WaitFor(child, limits.wallClock);
    if (!status) outcome.message = FormatText(text::IMPORTER_TOO_SLOW, NameOf(model).c_str());
    else if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0) outcome.message = Failure(*status, model, errors);
    else ReadAnswer(answer, model, outcome);
    return outcome;
}

std::string FindImporter() {
    const std::string folder = ProgramFolder();
    for (const std::string& candidate :
         {folder + "/gvedit-import", folder + "/../gvedit-import", folder + "/../libexec/gvedit/gvedit-import"})
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    return "gvedit-import";
}

}  // namespace gv
