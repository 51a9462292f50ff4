/*
 * Asks how a true colour image is to be reduced to a palette and shows the outcome while the user
 * decides. AskPalettiseOptions builds the form, and its event handler redraws the preview whenever
 * a palette or dithering choice changes. The preview runs the real PalettiseImage on a reduced
 * copy of the image. The function returns just the options; applying them to the full image is
 * left to the caller.
 */
#include "app/dialogs/image_palette_dialog.h"

#include <algorithm>

#include "app/dialog_form.h"
#include "app/shell.h"

namespace gv {

namespace {

constexpr int ID_KEEP = 1001, ID_NEW = 1002, ID_DITHER = 1003, ID_PREVIEW = 1004, ID_SIZE = 1005;
constexpr int PREVIEW_SIZE = 192;

// Every step-th pixel, so that a large image previews at once.
TrueColourImage ScaledDown(const TrueColourImage& image, int size) {
    // The divisions round up, so neither side exceeds `size`: for 500 x 300 and size 192 they give
    // 3 and 2, and the step is 3. A step of at least 1 means that a small image keeps its size.
    const int step = std::max({1, (image.width + size - 1) / size, (image.height + size - 1) / size});
    // Rounding up counts the pixels that the loops visit: at step 3, 500 x 300 becomes 167 x 100,
    // with x ending at 498 and y at 297.
    TrueColourImage small{(image.width + step - 1) / step, (image.height + step - 1) / step, {}};
    small.rgba.reserve(size_t(small.width) * small.height * 4);
    for (int y = 0; y < image.height; y += step)
        for (int x = 0; x < image.width; x += step) {
            // Pixels are four bytes each, rows without padding. The size_t conversion makes the
            // offset calculation wide from the start.
            const uint8_t* p = &image.rgba[(size_t(y) * image.width + x) * 4];
            small.rgba.insert(small.rgba.end(), p, p + 4);
        }
    return small;
}

PalettiseOptions OptionsOf(const DialogForm& form) {
    return {CheckedOf(form, ID_KEEP) ? PaletteChoice::KEEP : PaletteChoice::NEW, CheckedOf(form, ID_DITHER)};
}

void ShowPreview(DialogForm& form, const TrueColourImage& image, const std::array<uint8_t, 768>& current) {
    PalettePreview preview = PreviewPalettising(image, OptionsOf(form), current, PREVIEW_SIZE);
    DialogField& picture = Field(form, ID_PREVIEW);
    picture.pictureWidth = preview.width;
    picture.pictureHeight = preview.height;
    picture.picture = std::move(preview.pixels);
}

DialogField Radio(int id, const char* label, bool checked) {
    DialogField radio = MakeField(id, FieldKind::RADIO, label, "Palette");
    radio.checked = checked;
    return radio;
}

}  // namespace

// A new palette is made from the sampled pixels alone, so it can differ from the one the full
// image yields.
PalettePreview PreviewPalettising(const TrueColourImage& image, const PalettiseOptions& options,
                                  const std::array<uint8_t, 768>& current, int size) {
    const TrueColourImage small = ScaledDown(image, size);
    const LoadedImage texture = PalettiseImage(small, options, current);
    PalettePreview preview{small.width, small.height, {}};
    // Each pixel is an index into red, green and blue triples: the palette bytes 16, 32, 48 become
    // 0x00102030. The product 3 * i is computed as int, so index 255 correctly reaches byte 765.
    for (uint8_t i : texture.pixels)
        preview.pixels.push_back(uint32_t(texture.palette[3 * i]) << 16 | uint32_t(texture.palette[3 * i + 1]) << 8 |
                                 texture.palette[3 * i + 2]);
    return preview;
}

std::optional<PalettiseOptions> AskPalettiseOptions(Shell& shell, const TrueColourImage& image,
                                                    const std::array<uint8_t, 768>& current) {
    DialogForm form;
    form.caption = "Texture from Image";
    form.fields = {StaticField(ID_SIZE, std::to_string(image.width) + " x " + std::to_string(image.height) +
                                            " texels in true colour"),
                   Radio(ID_KEEP, "Keep the current palette", false), Radio(ID_NEW, "A new palette", true),
                   CheckField(ID_DITHER, "Dithering (Floyd-Steinberg)", false),
                   MakeField(ID_PREVIEW, FieldKind::PICTURE, "", "Preview")};
    AddOkCancel(form);
    // The picture is filled once before the dialog opens, as the handler runs only on user
    // actions.
    ShowPreview(form, image, current);
    // The references captured here are used only while RunDialog is running, within the lifetime
    // of the arguments.
    form.onEvent = [&image, &current](DialogForm& f, const DialogEvent& event) {
        if (event.id == ID_KEEP || event.id == ID_NEW || event.id == ID_DITHER) ShowPreview(f, image, current);
        return false;
    };
    // Cancelling gives no options, which the caller can tell apart from a confirmed default
    // choice.
    if (!shell.platform.RunDialog(form)) return std::nullopt;
    return OptionsOf(form);
}

}  // namespace gv
