// Making a true-colour photo into a texture with a palette of its own, and
// how close the result stays to the photo next to ImageMagick's
// "convert -colors 256 -dither None" of the same image.
#include <benchmark/benchmark.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "../tests/support/photo_like_image.h"
#include "interchange/colour_error.h"
#include "interchange/colour_space.h"
#include "interchange/image_palettising.h"
#include "interchange/image_reading.h"
#include "texture/texture_image.h"

namespace {

const gv::TrueColourImage& Photo() {
    static const gv::TrueColourImage photo = gv::test::PhotoLikeImage(1024, 1024);
    return photo;
}

void BM_NewPaletteForPhoto(benchmark::State& state) {
    for (auto _ : state) {
        gv::LoadedImage texture = gv::PalettiseImage(Photo(), {gv::PaletteChoice::NEW, false}, {});
        benchmark::DoNotOptimize(texture.pixels.data());
    }
}
BENCHMARK(BM_NewPaletteForPhoto)->Unit(benchmark::kMillisecond);

void BM_DitherToCurrentPalette(benchmark::State& state) {
    for (auto _ : state) {
        gv::LoadedImage texture = gv::PalettiseImage(Photo(), {gv::PaletteChoice::KEEP, true}, gv::DefaultPalette());
        benchmark::DoNotOptimize(texture.pixels.data());
    }
}
BENCHMARK(BM_DitherToCurrentPalette)->Unit(benchmark::kMillisecond);

// ImageMagick's result as an RGBA image with a palette of its own colours,
// so that both are measured by one function.
std::optional<gv::TrueColourImage> ImageMagickColours(const std::filesystem::path& folder) {
    const std::string in = (folder / "photo.png").string(), out = (folder / "photo-256.png").string();
    const gv::TrueColourImage& photo = Photo();
    if (!stbi_write_png(in.c_str(), photo.width, photo.height, 4, photo.rgba.data(), photo.width * 4)) return {};
    if (std::system(("convert " + in + " -dither None -colors 256 PNG24:" + out).c_str()) != 0) return {};
    std::ifstream file(out, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
    gv::TrueColourImage result;
    if (gv::DecodeImage(bytes, gv::ImageFileKind::PNG, result) != gv::ImageDecodeStatus::OK) return {};
    return result;
}

// Mean Euclidean distance of every pixel to its colour after conversion, in
// 8-bit RGB and in Oklab (where 0.02 is about a just noticeable difference).
void BM_ColourErrorBesideImageMagick(benchmark::State& state) {
    const gv::TrueColourImage& photo = Photo();
    const std::vector<gv::Oklab> pixels = gv::OklabPixels(photo);
    const gv::LoadedImage ours = gv::PalettiseImage(photo, {gv::PaletteChoice::NEW, false}, {});
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "gv_image_palette_bench";
    std::filesystem::create_directories(folder);
    const auto theirs = ImageMagickColours(folder);
    for (auto _ : state) benchmark::DoNotOptimize(theirs.has_value());
    state.counters["ours_rgb"] = gv::MeanRgbError(photo.rgba, ours.pixels, ours.palette);
    state.counters["ours_oklab"] = gv::MeanOklabError(pixels, ours.pixels, gv::OklabPalette(ours.palette, 256));
    if (theirs) {
        // Each pixel its own palette entry: the identity mapping over a palette of the result's pixels.
        std::vector<gv::Oklab> theirLab = gv::OklabPixels(*theirs);
        double rgb = 0, lab = 0;
        for (size_t i = 0; i < pixels.size(); ++i) {
            double squares = 0;
            for (int k = 0; k < 3; ++k) {
                const double d = double(photo.rgba[4 * i + k]) - theirs->rgba[4 * i + k];
                squares += d * d;
            }
            rgb += std::sqrt(squares);
            lab += std::sqrt(gv::DistanceSquared(pixels[i], theirLab[i]));
        }
        state.counters["imagemagick_rgb"] = rgb / double(pixels.size());
        state.counters["imagemagick_oklab"] = lab / double(pixels.size());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ColourErrorBesideImageMagick)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
