// keepfire: the game and its tools (see cli.h for the commands and exit codes).
#include <cstring>

#include "cli.h"
#include "engine/app/app.h"
#include "game/register_game.h"
#include "stop_signals.h"

int main(int argc, char** argv) {
    // Before the type registration (tens of milliseconds): a SIGINT / SIGTERM sent just after a
    // run starts still stops it cleanly. The other commands keep the default action.
    if (argc > 1 && (std::strcmp(argv[1], "run") == 0 || std::strcmp(argv[1], "play") == 0))
        cli::InstallStopSignals();
    engine::RegisterEngineTypes();
    game::RegisterGameTypes();  // also the record roots of `print` and the content checks
    return cli::RunCli(argc, argv);
}
