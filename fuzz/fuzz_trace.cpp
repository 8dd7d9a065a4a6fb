// libFuzzer target: the JSON-lines writers. The input bytes become strings (any bytes, invalid
// UTF-8, control characters, up to 64 KiB by repetition) and floats (NaN, infinities,
// denormals) that a run may trace: a kind and fields given to Trace::Emit, log messages, stored
// values (the `prefs` line), object names and the fields of a component and of a record root.
// They go out through the run's own writers: the trace file (TraceOutput), the script's `print`
// (ScriptRunner, a bad path included) and `dump` (WriteSceneDump). Read back, the trace must be
// one valid JSON object a line for every line written, in order, with frame, time and kind; a
// string that was valid UTF-8 must come back byte for byte; the dump must parse and name every
// object; and no writer may report a failure.
//
// Files are written in a scratch folder of this process (scratch_dir.h).
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/script.h"
#include "engine/app/script_runner.h"
#include "engine/app/trace_output.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/record_roots.h"
#include "engine/core/trace.h"
#include "engine/core/type_record.h"
#include "engine/core/utf8.h"
#include "engine/core/world.h"
#include "engine/services/prefs.h"
#include "scratch_dir.h"

namespace fuzz_trace {

// Every kind of value the print form writes: text, numbers that JSON cannot hold, lists, maps.
struct Probe {
    KF_RECORD(Probe)
    std::string Text;
    std::vector<std::string> Words;
    std::map<std::string, std::string> Tags;
    float Ratio = 0;
    double Exact = 0;
    int64_t Count = 0;
    engine::Vec3 Point;
};
BOOST_DESCRIBE_STRUCT(Probe, (), (Text, Words, Tags, Ratio, Exact, Count, Point))

// The same on a scene object, for `dump` and for a path that starts at a component type.
class ProbeView : public engine::Component {
    KF_COMPONENT(ProbeView)
public:
    std::string Label;
    std::vector<std::string> Lines;
    float Alpha = 0;
    engine::Vec3 Offset;
};
BOOST_DESCRIBE_STRUCT(ProbeView, (), (Label, Lines, Alpha, Offset))

Probe g_probe;

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

// A value too large for one fuzz input: a short piece repeated, up to 64 KiB (past stdio's
// buffers and the 4 KiB cut of displayed text), and up to 128 KiB of such values an input, so
// one input stays fast: each value is written a few times and every line is parsed back.
constexpr size_t kMaxHuge = size_t{1} << 16;
constexpr size_t kHugeBudget = size_t{1} << 17;
size_t g_hugeLeft = 0;

std::string Text(FuzzedDataProvider& in) {
    std::string s = in.ConsumeRandomLengthString(64);
    if (!s.empty() && in.ConsumeBool() && g_hugeLeft >= s.size()) {
        const size_t most = std::min(kMaxHuge, g_hugeLeft) / s.size();
        const size_t times = in.ConsumeIntegralInRange<size_t>(1, most);
        g_hugeLeft -= times * s.size();
        std::string big;
        big.reserve(s.size() * times);
        for (size_t i = 0; i < times; ++i) big += s;
        s = std::move(big);
    }
    return s;
}

float AnyFloat(FuzzedDataProvider& in) {
    const uint32_t bits = in.ConsumeIntegral<uint32_t>();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

double AnyDouble(FuzzedDataProvider& in) {
    const uint64_t bits = in.ConsumeIntegral<uint64_t>();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// A JSON value from the input: strings and keys of any bytes, nested a few levels.
engine::Json Value(FuzzedDataProvider& in, int depth) {
    switch (in.ConsumeIntegralInRange(0, depth > 3 ? 3 : 5)) {
        case 0: return Text(in);
        case 1: return AnyDouble(in);
        case 2: return in.ConsumeIntegral<int64_t>();
        case 3: return in.ConsumeBool();
        case 4: {
            engine::Json a = engine::Json::array();
            for (int n = in.ConsumeIntegralInRange(0, 4); n > 0; --n) a.push_back(Value(in, depth + 1));
            return a;
        }
        default: {
            engine::Json o = engine::Json::object();
            for (int n = in.ConsumeIntegralInRange(0, 4); n > 0; --n) o[Text(in)] = Value(in, depth + 1);
            return o;
        }
    }
}

// Emit's callers never name a field like the line's own members (frame, time, kind).
engine::Json OwnMembersOff(engine::Json fields) {
    if (fields.is_object())
        for (const char* own : {"frame", "time", "kind"}) fields.erase(own);
    return fields;
}

// A line the run wrote that this target can check member by member once read back.
struct Expected {
    std::string kind;  // empty: not known here
    std::vector<std::pair<std::string, std::string>> strings;  // member -> text as given
    bool print = false;  // a `print`: a `print` line with its path, or an `error` line
};

// What a reader gets for text that went out: valid UTF-8 unchanged; anything else is only
// required to have become valid UTF-8 (the replacement is the writer's choice).
void CheckText(const engine::Json& got, const std::string& sent) {
    Check(got.is_string());
    const std::string& s = got.get_ref<const std::string&>();
    if (engine::IsValidUtf8(sent)) Check(s == sent);
    else Check(engine::IsValidUtf8(s));
}

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

std::filesystem::path g_dir;

}  // namespace fuzz_trace

using namespace fuzz_trace;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::RegisterType<ProbeView>();
    engine::RegisterRecordRoot("Probe", [] { return &g_probe; });
    engine::Log::SetConsoleLevel("off");
    g_dir = fuzz_support::MakeScratchDir("kf_fuzz_trace");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    g_hugeLeft = kHugeBudget;
    const std::filesystem::path tracePath = g_dir / "trace.jsonl";
    const std::filesystem::path dumpPath = g_dir / "dump.json";
    std::error_code ec;
    std::filesystem::remove(dumpPath, ec);  // the dump must be this input's

    g_probe = {};
    g_probe.Text = Text(in);
    for (int n = in.ConsumeIntegralInRange(0, 3); n > 0; --n) g_probe.Words.push_back(Text(in));
    for (int n = in.ConsumeIntegralInRange(0, 3); n > 0; --n) g_probe.Tags[Text(in)] = Text(in);
    g_probe.Ratio = AnyFloat(in);
    g_probe.Exact = AnyDouble(in);
    g_probe.Count = in.ConsumeIntegral<int64_t>();
    g_probe.Point = {AnyFloat(in), AnyFloat(in), AnyFloat(in)};

    std::vector<Expected> expected;
    engine::Status opened;
    auto out = engine::TraceOutput::Open(tracePath.string(), in.ConsumeBool(), opened);
    Check(out && opened);
    {
        engine::World world;
        std::vector<std::string> names;
        engine::Transform* parent = nullptr;
        for (int n = in.ConsumeIntegralInRange(1, 4); n > 0; --n) {
            names.push_back(Text(in));
            engine::GameObject* g = world.CreateObject(names.back(), in.ConsumeBool() ? parent : nullptr);
            parent = &g->transform();
            auto* view = g->AddComponent<ProbeView>();
            view->Label = Text(in);
            if (in.ConsumeBool()) view->Lines.push_back(Text(in));
            view->Alpha = AnyFloat(in);
            view->Offset = {AnyFloat(in), AnyFloat(in), AnyFloat(in)};
        }
        world.Step(1.0 / 60);
        engine::Trace::SetClock(world.frameCount(), world.time());

        // Lines given straight to the trace, as components and services write them.
        engine::MemoryPrefsStore prefs;
        for (int n = in.ConsumeIntegralInRange(0, 6); n > 0; --n) {
            switch (in.ConsumeIntegralInRange(0, 3)) {
                case 0: {
                    const std::string kind = Text(in);
                    engine::Json fields = engine::Json::object();
                    Expected e{kind, {}};
                    for (int k = in.ConsumeIntegralInRange(0, 3); k > 0; --k) {
                        std::string key = "f" + std::to_string(k), text = Text(in);
                        fields[key] = text;
                        e.strings.emplace_back(key, text);
                    }
                    if (in.ConsumeBool()) {
                        const std::string key = Text(in);
                        fields[key] = Value(in, 0);
                        std::erase_if(e.strings, [&](const auto& m) { return m.first == key; });
                    }
                    engine::Trace::Emit(kind, OwnMembersOff(std::move(fields)));
                    expected.push_back(std::move(e));
                    break;
                }
                case 1: {
                    const std::string msg = Text(in);
                    if (in.ConsumeBool()) engine::Log::Warn(msg);
                    else engine::Log::Error(msg);
                    expected.push_back({"log", {{"msg", msg}}});
                    break;
                }
                case 2: {
                    const std::string key = Text(in), value = Text(in);
                    if (prefs.SetRaw(key, value)) expected.push_back({"prefs", {{"key", key}, {"value", value}}});
                    break;
                }
                default: {
                    engine::Trace::Emit("probe", OwnMembersOff(Value(in, 0)));
                    expected.push_back({"probe", {}});
                    break;
                }
            }
        }

        // `print` of every kind of value, a path from the input, and a `dump`.
        engine::Script script;
        script.file = Text(in);
        const std::vector<std::string> paths = {
            "Probe", "Probe.Text", "Probe.Words", "Probe.Tags", "Probe.Ratio", "Probe.Point",
            "ProbeView", "ProbeView.Label", "ProbeView.Lines[0]", "ProbeView.Offset", "ProbeView.name",
            "ProbeView.path", in.ConsumeRandomLengthString(64)};
        int line = 1;
        for (const std::string& p : paths) {
            engine::ScriptCommand c;
            c.kind = engine::ScriptCommand::Kind::Print;
            c.line = line++;
            c.arg = p;
            script.commands.push_back(c);
        }
        engine::ScriptCommand dump;
        dump.kind = engine::ScriptCommand::Kind::Dump;
        dump.line = line++;
        dump.arg = dumpPath.string();
        script.commands.push_back(dump);

        engine::ScriptRunner runner(script, world);
        runner.BeforeFrame(world.time() + 1.0 / 60);
        world.Step(1.0 / 60);
        runner.AfterFrame();
        Check(runner.finished());
        // A print that fails (an empty list, the input's path) is an `error` line; the dump
        // writes into a folder of this process and must not fail.
        Check(runner.failures().size() <= paths.size());
        for (const std::string& p : paths) expected.push_back({"", {{"path", p}}, true});

        const engine::Json dumped = engine::Json::parse(ReadAll(dumpPath), nullptr, false);
        Check(!dumped.is_discarded() && dumped["roots"].is_array());
        // Every object once, in hierarchy order; names as given, or made valid.
        std::vector<const engine::Json*> stack;
        for (const auto& r : dumped["roots"]) stack.push_back(&r);
        size_t seen = 0;
        while (!stack.empty()) {
            const engine::Json& o = *stack.back();
            stack.pop_back();
            Check(o["name"].is_string() && engine::IsValidUtf8(o["name"].get_ref<const std::string&>()));
            ++seen;
            for (const auto& ch : o["children"]) stack.push_back(&ch);
        }
        Check(seen == names.size());
        if (names.size() == 1) CheckText(dumped["roots"][0]["name"], names[0]);
    }
    Check(static_cast<bool>(out->Close()));
    out.reset();

    // Read back: one JSON object a line, the lines this input wrote in order.
    const std::string text = ReadAll(tracePath);
    Check(text.empty() || text.back() == '\n');
    std::vector<engine::Json> lines;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\n', at);
        const engine::Json j = engine::Json::parse(text.substr(at, end - at), nullptr, false);
        Check(!j.is_discarded() && j.is_object() && j["frame"].is_number_integer() && j["time"].is_number() &&
              j["kind"].is_string());
        lines.push_back(j);
        at = end + 1;
    }
    // Events (with --trace-events) may come between; the lines above come in this order.
    size_t li = 0;
    for (const Expected& e : expected) {
        while (li < lines.size() && lines[li]["kind"] == "event") ++li;
        Check(li < lines.size());
        const engine::Json& j = lines[li++];
        if (e.print) {
            if (j["kind"] == "error") continue;
            Check(j["kind"] == "print" && j.contains("value"));
        }
        if (!e.kind.empty()) CheckText(j["kind"], e.kind);
        for (const auto& [member, sent] : e.strings) CheckText(j[member], sent);
    }
    return 0;
}

KF_TYPE(fuzz_trace::ProbeView)
KF_RECORD_TYPE(fuzz_trace::Probe)
