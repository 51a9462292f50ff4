/*
 * Runs the drop test as part of a rendering: the command line becomes a render request, and the
 * test itself sits in the hook the request carries. The hook drops the vehicle, prints the report
 * and then poses the vehicle and object, so that a picture shows the last pose. RenderFiles is
 * called even without --output, because the hook gets its vehicle there; the picture is then
 * simply not written.
 */
#include "app/cli/drop_test_command.h"

#include <charconv>
#include <cmath>
#include <iomanip>
#include <memory>
#include <optional>

#include "app/cli/stderr_messages.h"
#include "formats/startup_files.h"
#include "model/message_texts.h"
#include "physics/drop_measures.h"
#include "physics/drop_pose.h"
#include "physics/drop_test.h"

namespace gv {

namespace {

constexpr double DEFAULT_SECONDS = 10;
// The error text in ParseDropTest repeats this limit as a number, so both have to change together.
constexpr double MAX_SECONDS = 300;
constexpr int MOVED_ATOMS_SHOWN = 3;

bool ParseSeconds(const std::string& text, double& seconds) {
    const char* end = text.data() + text.size();
    double value = 0;
    const auto result = std::from_chars(text.data(), end, value);
    // The whole text must be a number: 10s is refused because parsing stops at the s. The range is
    // tested in negated form to refuse NaN too, for which both comparisons are false.
    if (result.ec != std::errc() || result.ptr != end || !(value > 0 && value <= MAX_SECONDS)) return false;
    seconds = value;
    return true;
}

struct DropRequest {
    RenderRequest render;
    double seconds = DEFAULT_SECONDS;
};

std::optional<DropRequest> ParseDropTest(std::span<const std::string> args, std::ostream& err) {
    DropRequest request;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        // Only a double dash marks an option here; -a.vhx counts as a file.
        if (!option.starts_with("--")) {
            request.render.files.push_back(option);
            continue;
        }
        if (option != "--seconds" && option != "--output") {
            err << "Unknown option " << option << "\n";
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            err << option << " needs a value\n";
            return std::nullopt;
        }
        const std::string& value = args[++i];
        if (option == "--output") request.render.output = value;
        else if (!ParseSeconds(value, request.seconds)) {
            err << "--seconds: bad value '" << value << "' (a number of seconds above 0, at most 300)\n";
            return std::nullopt;
        }
    }
    if (ClassifyStartupArguments(request.render.files).vehiclePath.empty()) {
        err << "--drop-test needs a vehicle file (.vhc, .vhd or .vhx)\n";
        return std::nullopt;
    }
    return request;
}

void Report(const DropTest& test, std::ostream& out) {
    out << std::fixed << std::setprecision(3);
    // The rest began stillTime before the end: a test that ends at 4.5 s after 1 s of stillness
    // prints 3.500.
    if (DropTestSettled(test)) out << "settled: yes, at rest since " << test.time - test.stillTime << " s\n";
    else out << "settled: no, still moving after " << test.time << " s\n";
    if (const LowestAtom lowest = FindLowestAtom(test); lowest.atom >= 0)
        out << "lowest atom: " << lowest.atom << ", " << lowest.height << " above the ground\n";
    // A negative link means there is none to report. The strain is a fraction, so 0.021 prints as
    // +2.100 %.
    if (const LinkStrain strain = LargestStrain(test); strain.link >= 0)
        out << "largest strain: link " << strain.link << ", " << std::showpos << 100 * strain.strain
            << std::noshowpos << " %\n";
    out << "moved most against the body:";
    for (const AtomShift& shift : MovedAgainstBody(test, MOVED_ATOMS_SHOWN))
        out << " atom " << shift.atom << " (" << shift.distance << ")";
    out << "\n" << std::defaultfloat;
}

}  // namespace

int RunDropTestCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err,
                       const PngWriter& writePng) {
    std::optional<DropRequest> request = ParseDropTest(args, err);
    if (!request) return 2;
    const bool drawing = !request->render.output.empty();
    // Refused before any file is opened, so no drop is computed for a picture that cannot be
    // written.
    if (drawing && !writePng) {
        err << "--drop-test: this build cannot write PNG files\n";
        return 1;
    }
    request->render.view = RenderView::ISO;
    request->render.fit = true;
    // Captures the request and the streams by reference, which holds because RenderFiles is called
    // below, within this function.
    request->render.beforeDrawing = [&](ObjectRecord& object, VehicleRecord& vehicle) {
        if (vehicle.atomCount == 0) {
            err << "the vehicle has no atoms to drop\n";
            return false;
        }
        DropTest test = StartDropTest(vehicle);
        RunDropTest(test, request->seconds);
        Report(test, out);
        PoseCopies(test, vehicle, object);
        return true;
    };
    StderrMessages messages(err);
    auto frame = std::make_unique<ViewFrame>();
    if (!RenderFiles(request->render, *frame, messages, err)) return 1;
    if (!drawing) return 0;
    // Refers into the frame, which must live until the PNG is written.
    const RenderTarget& target = frame->canvas.targets.targets[DRAW_TARGET_VIEW];
    if (!writePng(request->render.output, target)) {
        err << request->render.output << ": " << text::CANNOT_WRITE_FILE << "\n";
        return 1;
    }
    out << request->render.output << ": " << target.width << "x" << target.height << "\n";
    return 0;
}

}  // namespace gv
