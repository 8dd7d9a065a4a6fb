// `keepfire check-content [DIR]`: the loader's validation over every file, every problem listed.
#include <iostream>

#include "cli.h"
#include "engine/content/content_checks.h"

namespace cli {

// Both a folder that cannot be opened and a pack with problems return kExitUsage. The problems are
// printed one by one on standard error before the total, and only a pack without any writes to
// standard output.
int CheckContent(const std::string& dir) {
    std::string why;
    auto content = engine::OpenContent(dir, why);
    if (!content) return Fail(kExitUsage, "check-content: " + why);
    const auto problems = content->CheckAll();
    for (const auto& p : problems) PrintError(p);
    if (!problems.empty())
        return Fail(kExitUsage, "check-content: " + std::to_string(problems.size()) + " problem" +
                                    (problems.size() == 1 ? "" : "s") + " in " + content->root().string());
    std::cout << "check-content: " << content->root().string() << ": no problems\n";
    return kExitOk;
}

}  // namespace cli
