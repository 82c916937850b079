#include "engine/actions/film/film_player.h"
#include "engine/actions/media.h"
#include "engine/base/resource_path.h"
#include "engine/state/game.h"

namespace engine {

namespace {

// A panorama loaded at the start of a scene leaves its 8-bit palette for the first frame to
// convert. A film played before that frame (from the entry statement) writes its own colours
// over it; converting afterwards would divide the film's colours by four again and swap red
// and blue. So the panorama's palette is converted now, and the film's colours land on top.
void settlePanoramaPalette(Game& game) {
    if (game.paletteChanged != 0) {
        game.screen.setPalette(0);
        game.paletteChanged = 0;
    }
}

}  // namespace

void playJourneyFilm(Game& game, const String& name) {
    settlePanoramaPalette(game);
    FilmPlayer film(resourcePath(name, ".FLC"), game.screen);
    film.playUnpaced();
}

void playPacedFilm(Game& game, const String& name) {
    settlePanoramaPalette(game);
    FilmPlayer film(resourcePath(name, ".FLC"), game.screen);
    film.playPaced();
}

bool playSkippableFilm(Game& game, const String& name) {
    settlePanoramaPalette(game);
    FilmPlayer film(resourcePath(name, ".FLC"), game.screen);
    return !film.playSkippable();
}

}  // namespace engine
