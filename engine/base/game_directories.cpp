/*
 * Defines the storage of three namespace-scope String globals.
 */
#include "engine/base/game_directories.h"

namespace engine {

String dataDirectory;
String installDirectory;
String startPosition;

}  // namespace engine
