// vrama-convert: makes the game's pictures, icons, animations, films and sounds from PNG and WAV
// files, and turns them back into PNG and WAV so an author can check them.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "tools/convert/commands.h"
#include "tools/convert/convert_error.h"
#include "tools/convert/shared_palette.h"

namespace {

using namespace tools::convert;

// Both options write into the PictureOptions passed in, so png-to-bob, png-to-mic, png-to-pan and
// png-to-flc each get --palette and --exact bound to their own command's colour settings.
void addColourOptions(CLI::App* command, PictureOptions& options) {
    command->add_option("--palette", options.paletteFile,
                        "use this palette: a .BOB panorama, a PNG (its palette, or its colours) "
                        "or a .act colour table");
    command->add_flag("--exact", options.exact,
                      "refuse pictures whose colours would have to change (no quantising, no "
                      "nearest colour)");
}

}  // namespace

// Each subcommand binds its options into a command struct or into shared locals. After parsing,
// the if chain calls the converter of the subcommand that was given. A converter that throws makes
// main print the message on stderr and return 1; otherwise it returns 0.
int main(int argc, char* argv[]) {
    CLI::App app{"Converts PNG and WAV files to the game's files and back."};
    // A positive count demands exactly that many subcommands, so one and only one of the branches
    // below is taken.
    app.require_subcommand(1);

    PanoramaCommand panorama;
    auto* toBob = app.add_subcommand("png-to-bob", "PNG (1536 x 168) to a .BOB panorama");
    toBob->add_option("input", panorama.input, "the PNG")->required();
    toBob->add_option("output", panorama.output, "the .BOB file")->required();
    toBob->add_option("--share", panorama.sharing,
                      "more PNGs (film or animation frames) the palette must also serve");
    toBob->add_option("--palette-out", panorama.paletteOutput,
                      "also write the palette as a 768-byte .act colour table");
    addColourOptions(toBob, panorama.colours);

    // These locals are shared: several subcommands bind input, output, palette or directory to
    // them. This works because only one subcommand is given per run, so only its options fill
    // them.
    std::string input, output, palette, clean, directory;
    auto* fromBob = app.add_subcommand("bob-to-png", ".BOB panorama to a paletted PNG");
    fromBob->add_option("input", input, "the .BOB file")->required();
    fromBob->add_option("output", output, "the PNG")->required();

    IconCommand icon;
    // The pair takes two values, column then row, and is copied into icon.hotSpot only when the
    // option was given.
    std::pair<int, int> hotSpot{0, 0};
    auto* toMic = app.add_subcommand("png-to-mic",
                                     "PNG to a .MIC icon (transparent pixels "
                                     "become colour 255)");
    toMic->add_option("input", icon.input, "the PNG")->required();
    toMic->add_option("output", icon.output, "the .MIC file")->required();
    // The option object is kept so that, after parsing, its count tells whether --hot-spot was
    // given. This separates an explicit 0 0 from leaving the option out.
    auto* hotSpotOption = toMic->add_option(
        "--hot-spot", hotSpot,
        "the hot spot: column and row from the top left; without it, the one mic-to-png kept in "
        "the PNG");
    addColourOptions(toMic, icon.colours);

    auto* fromMic = app.add_subcommand(
        "mic-to-png", ".MIC icon to a PNG (colour 255 transparent, the hot spot in a text chunk)");
    fromMic->add_option("input", input, "the .MIC file")->required();
    fromMic->add_option("output", output, "the PNG")->required();
    fromMic->add_option("--palette", palette,
                        "the colours to show it in (a .BOB, PNG or .act); grey without");

    OverlayCommand overlay;
    auto* toPan = app.add_subcommand(
        "png-to-pan", "PNG frames over a clean panorama to a .PAN overlay animation");
    toPan->add_option("clean", overlay.clean, "the clean panorama: its .BOB or PNG")->required();
    toPan->add_option("output", overlay.output, "the .PAN file")->required();
    toPan->add_option("frames", overlay.frames, "the frames, 1536 x 168 PNGs in order")->required();
    addColourOptions(toPan, overlay.colours);

    auto* fromPan = app.add_subcommand(
        "pan-to-png", ".PAN overlay animation to frame0001.png... over the clean panorama");
    fromPan->add_option("input", input, "the .PAN file")->required();
    fromPan->add_option("clean", clean, "the clean panorama: its .BOB or PNG")->required();
    fromPan->add_option("directory", directory, "where the frames go (made if missing)")
        ->required();
    fromPan->add_option("--palette", palette, "the palette of a true-colour clean PNG");

    FilmCommand film;
    auto* toFlc = app.add_subcommand("png-to-flc", "PNG frames (at most 320 x 168) to a .FLC film");
    toFlc->add_option("output", film.output, "the .FLC file")->required();
    toFlc->add_option("frames", film.frames, "the frames in order")->required();
    // capture_default_str makes the help text show the field's initial value as the default.
    toFlc
        ->add_option("--speed", film.millisecondsPerFrame,
                     "milliseconds per frame, for other players (the game sets its own pace)")
        ->capture_default_str();
    addColourOptions(toFlc, film.colours);

    auto* fromFlc = app.add_subcommand("flc-to-png", ".FLC film to frame0001.png...");
    fromFlc->add_option("input", input, "the .FLC file")->required();
    fromFlc->add_option("directory", directory, "where the frames go (made if missing)")
        ->required();

    SlideCommand slide;
    auto* toTga = app.add_subcommand(
        "png-to-tga", "PNG to an installer slide: a 320 x 200 TGA with its own 256 colours");
    toTga->add_option("input", slide.input, "the PNG")->required();
    toTga->add_option("output", slide.output, "the .tga file")->required();
    toTga->add_option("--column", slide.column,
                      "first column shown of a wider picture (a panorama wraps round)");

    auto* toRaw = app.add_subcommand(
        "wav-to-raw", "WAV to a .RAW sound (8-bit unsigned mono, 11025 samples a second)");
    toRaw->add_option("input", input, "the WAV file")->required();
    toRaw->add_option("output", output, "the .RAW file")->required();

    auto* fromRaw = app.add_subcommand("raw-to-wav", ".RAW sound to a WAV file");
    fromRaw->add_option("input", input, "the .RAW file")->required();
    fromRaw->add_option("output", output, "the WAV file")->required();

    SharedPaletteCommand shared;
    auto* makePalette = app.add_subcommand(
        "palette",
        "one 256-colour palette (.act) for all of a game's pictures, holding its icons' colours "
        "at the entries they use; give it to the other subcommands with --palette");
    makePalette->add_option("output", shared.output, "the .act colour table to write")->required();
    makePalette
        ->add_option("pictures", shared.pictures,
                     "the PNGs: panoramas, film frames, animation frames")
        ->required();
    makePalette->add_option(
        "--icon", shared.icons,
        "icon PNGs: a paletted one keeps its entries (index 255 is transparent), a true-colour "
        "one gets entries for its opaque colours below 255");
    makePalette->add_flag("--exact", shared.exact,
                          "refuse pictures with more colours than the palette has room for");

    // CLI11_PARSE returns from main by itself on a bad command line or after printing help, so the
    // dispatch below runs only after a successful parse.
    CLI11_PARSE(app, argc, argv);
    try {
        // A subcommand pointer tests true when that subcommand was given on the command line.
        if (*toBob) {
            pngToPanorama(panorama);
        } else if (*fromBob) {
            panoramaToPng(input, output);
        } else if (*toMic) {
            // When the option is absent, icon.hotSpot keeps whatever pngToIcon is given by
            // default. The help text says that is the hot spot mic-to-png stored in the PNG.
            if (hotSpotOption->count() > 0) {
                icon.hotSpot = hotSpot;
            }
            pngToIcon(icon);
        } else if (*fromMic) {
            iconToPng(input, output, palette);
        } else if (*toPan) {
            pngToOverlay(overlay);
        } else if (*fromPan) {
            // The converter returns the number of frames it wrote, and that count is printed on
            // stdout.
            std::printf("%d frames\n", overlayToPng(input, clean, directory, palette));
        } else if (*toFlc) {
            pngToFilm(film);
        } else if (*fromFlc) {
            std::printf("%d frames\n", filmToPng(input, directory));
        } else if (*toTga) {
            pngToSlide(slide);
        } else if (*toRaw) {
            wavToRaw(input, output);
        } else if (*fromRaw) {
            rawToWav(input, output);
        } else if (*makePalette) {
            sharedPalette(shared);
        }
    } catch (const ConvertError& error) {
        // Conversion errors and any other standard exception are reported the same way: the
        // program name, the message, and exit status 1.
        std::fprintf(stderr, "vrama-convert: %s\n", error.what());
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "vrama-convert: %s\n", error.what());
        return 1;
    }
    return 0;
}
