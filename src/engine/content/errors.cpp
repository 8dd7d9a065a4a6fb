/*
 * Collects formatted problem messages in the order they are reported. Validators report through
 * Error and ClaimUnique, which put the scope's base in front of their pointer, so SetScope has to
 * run before them.
 */
#include "engine/content/errors.h"

namespace engine {

void ErrorSink::Add(const std::string& file, const std::string& pointer, const std::string& message) {
    if (pointer.empty()) messages_.push_back(file + ": " + message);
    else messages_.push_back(file + ":" + pointer + ": " + message);
}

void ErrorSink::Append(std::vector<std::string>& formatted) {
    for (auto& m : formatted) messages_.push_back(std::move(m));
    formatted.clear();
}

void ErrorSink::Error(const std::string& pointer, const std::string& message) {
    std::string p = scopeBase_ + pointer;
    Add(scopeFile_, p.empty() ? "/" : p, message);
}

void ErrorSink::SetScope(std::string file, std::string basePointer) {
    scopeFile_ = std::move(file);
    scopeBase_ = std::move(basePointer);
}

void ErrorSink::ClaimUnique(const std::string& space, const std::string& value, const std::string& owner,
                            const std::string& pointer, const std::string& consequence) {
    std::string p = scopeBase_ + pointer;
    const std::string where = scopeFile_ + ":" + (p.empty() ? "/" : p);
    // emplace leaves an existing claim alone, so a third owner is also reported against the first.
    // The key pairs space with value: the same value in two spaces does not clash.
    auto [it, fresh] = claims_.emplace(std::pair{space, value}, Claim{owner, where});
    if (fresh || it->second.owner == owner) return;
    Error(pointer, "the " + space + " '" + value + "' is already the " + space + " of " + it->second.owner + " (" +
                       it->second.where + "); " + consequence + "; give each its own");
}

std::vector<std::string> ErrorSink::Since(size_t mark) const {
    // A mark is an earlier size(); one at or past the end gives an empty list.
    if (mark >= messages_.size()) return {};
    return {messages_.begin() + static_cast<std::ptrdiff_t>(mark), messages_.end()};
}

std::string PointerJoin(const std::string& base, const std::string& token) {
    std::string out = base;
    out += '/';
    // Escaping in one pass keeps the '~' it writes from being escaped again: "a/b~c" becomes
    // "a~1b~0c".
    for (char c : token) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

}  // namespace engine
