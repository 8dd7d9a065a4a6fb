// Problems found in content. Each message says where and what was expected:
//   "prefabs/Unit.json:/prefab/components/0/fields/speed: expected a number"
//   "prefabs/Unit.json:3:14: malformed JSON: ..."          (no pointer exists for broken text)
// Loading never stops at the first problem; everything found is collected here.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class ErrorSink {
public:
    // `pointer` is a JSON pointer inside `file` ("" when the problem is the file as a whole).
    void Add(const std::string& file, const std::string& pointer, const std::string& message);
    // Messages already in the "file:pointer: message" form (the reflection reader's).
    void Append(std::vector<std::string>& formatted);
    void AddFormatted(std::string formatted) { messages_.push_back(std::move(formatted)); }

    // For validators: reports at `pointer` relative to the value being validated, in its file
    // ("/Levels" under an asset's "/fields"). The loader sets the scope around each validator.
    void Error(const std::string& pointer, const std::string& message);
    void SetScope(std::string file, std::string basePointer);
    // For validators of values that must differ across the pack (a preference-store key):
    // `value` in `space` is claimed by `owner` (a type name) at `pointer`. When another owner
    // claimed it first, reports here naming where; the same owner may claim it again (two
    // assets of one feature share their feature's key).
    void ClaimUnique(const std::string& space, const std::string& value, const std::string& owner,
                     const std::string& pointer, const std::string& consequence);

    const std::vector<std::string>& messages() const { return messages_; }
    size_t size() const { return messages_.size(); }
    bool empty() const { return messages_.empty(); }
    std::vector<std::string> Since(size_t mark) const;
    void Clear() { messages_.clear(); }

private:
    std::vector<std::string> messages_;
    std::string scopeFile_;
    std::string scopeBase_;
    struct Claim {
        std::string owner, where;
    };
    std::map<std::pair<std::string, std::string>, Claim> claims_;  // (space, value)
};

// Appends one reference token to a JSON pointer, escaping '~' and '/'.
std::string PointerJoin(const std::string& base, const std::string& token);

}  // namespace engine
