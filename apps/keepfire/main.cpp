// keepfire: the game and its tools (see cli.h for the commands and exit codes).
#include "cli.h"
#include "engine/app/app.h"
#include "game/register_game.h"

int main(int argc, char** argv) {
    engine::RegisterEngineTypes();
    game::RegisterGameTypes();  // also the record roots of `print` and the content checks
    return cli::RunCli(argc, argv);
}
