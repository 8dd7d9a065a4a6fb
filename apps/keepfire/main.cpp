// keepfire: the game and its tools (see cli.h for the commands and exit codes).
#include "cli.h"
#include "core/record_roots.h"
#include "core/register_types.h"
#include "engine/app/app.h"

int main(int argc, char** argv) {
    engine::RegisterEngineTypes();
    game::RegisterGameTypes();
    // `print WalletData.Money` and the like start at the game's feature records.
    game::RegisterRecordRoots(&engine::App::RegisterRecordRoot);
    return cli::RunCli(argc, argv);
}
