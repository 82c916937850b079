#include "engine/actions/film/film_player.h"
#include "engine/actions/media.h"
#include "engine/actions/resource_path.h"
#include "engine/shell/game.h"

namespace engine {

void playJourneyFilm(Game& game, const String& name) {
    FilmPlayer film(resourcePath(name, ".FLC"), game.screen);
    film.playUnpaced();
}

void playPacedFilm(Game& game, const String& name) {
    FilmPlayer film(resourcePath(name, ".FLC"), game.screen);
    film.playPaced();
}

bool playSkippableFilm(Game& game, const String& name) {
    FilmPlayer film(resourcePath(name, ".FLC"), game.screen);
    return !film.playSkippable();
}

}  // namespace engine
