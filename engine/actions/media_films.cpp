#include "engine/actions/media.h"

// Until the film player is built, every film is skipped as a missing one is; an intro film that
// shows nothing counts as watched to its end.

namespace engine {

void playJourneyFilm(Game&, const String&) {}
void playPacedFilm(Game&, const String&) {}
bool playSkippableFilm(Game&, const String&) {
    return true;
}

}  // namespace engine
