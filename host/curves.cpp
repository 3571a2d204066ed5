#include "curves.h"

#include <dlfcn.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace pyrle_host {

namespace {

constexpr float Missing = -1.0E35f;

bool wholeNumber(const std::string& s, int64_t& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

bool realNumber(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const float v = std::strtof(s.c_str(), &end);
    if (errno != 0 || *end != '\0' || v != v) return false;
    out = v;
    return true;
}

std::string number(float v) {
    if (v == Missing) return "missing";
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(v));
    return text;
}

const char* orderCheck(int64_t answer) {
    switch (answer) {
    case 0: return "in order";
    case 1: return "the temperatures do not run one way along quantity 17";
    case 2: return "two successive temperatures lie within 0.001";
    default: return "unknown answer";
    }
}

template <typename F>
bool symbol(void* library, const char* name, F& to) {
    to = reinterpret_cast<F>(::dlsym(library, name));
    return to != nullptr;
}

}  // namespace

bool parseCurveQuery(const std::string& text, CurveQuery& query) {
    std::string part[5];
    std::size_t at = 0;
    for (int i = 0; i < 5; ++i) {
        const std::size_t comma = i < 4 ? text.find(',', at) : std::string::npos;
        if (i < 4 && comma == std::string::npos) return false;
        part[i] = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        at = comma + 1;
    }
    query.text = text;
    return wholeNumber(part[0], query.mode) && wholeNumber(part[1], query.quantity) &&
           realNumber(part[2], query.x) && realNumber(part[3], query.pressure) && wholeNumber(part[4], query.set);
}

bool CurveExports::load(void* library) {
    return symbol(library, "PRPCLN", prepare) && symbol(library, "PRPVAL", value) &&
           symbol(library, "PRPINV", inverse) && symbol(library, "PRPRNT", temperatureRange) &&
           symbol(library, "PRPRNS", secondRange) && symbol(library, "PRPCHK", check) &&
           symbol(library, "PRPNLV", levels) && symbol(library, "GetCurveLevel", levelPressure);
}

void printCurves(const CurveExports& engine, const std::vector<CurveQuery>& queries) {
    engine.prepare();
    for (int64_t set = 1; set <= 3; ++set) {
        int64_t s = set;
        const int64_t count = engine.levels(&s);
        if (count == 0) {
            std::printf("curve set %lld:        no levels\n", static_cast<long long>(set));
            continue;
        }
        const int64_t order = engine.check(&s);
        std::printf("curve set %lld:        %lld level%s; order check %lld: %s\n", static_cast<long long>(set),
                    static_cast<long long>(count), count == 1 ? "" : "s", static_cast<long long>(order),
                    orderCheck(order));
        for (int64_t level = 1; level <= 3; ++level) {
            int64_t l = level;
            float pressure = engine.levelPressure(&l, &s);
            if (pressure == Missing) continue;
            float low = Missing, high = Missing;
            std::printf("  level %lld:          pressure %s\n", static_cast<long long>(level), number(pressure).c_str());
            engine.temperatureRange(&low, &high, &l, &s);
            std::printf("    temperature:     %s to %s\n", number(low).c_str(), number(high).c_str());
            engine.secondRange(&low, &high, &l, &s);
            std::printf("    quantity 17:     %s to %s\n", number(low).c_str(), number(high).c_str());
            if (set > 2) continue;  // limit tables are kept for sets 1 and 2
            float limit[4];
            for (int64_t k = 0; k < 4; ++k) {
                int64_t mode = 1, quantity = 101 + k;
                float x = 0.0f;
                limit[k] = engine.value(&mode, &quantity, &x, &pressure, &s);
            }
            std::printf("    quantity 4 = 1:  temperature %s, quantity 17 %s\n", number(limit[0]).c_str(),
                        number(limit[2]).c_str());
            std::printf("    quantity 4 = 0:  temperature %s, quantity 17 %s\n", number(limit[1]).c_str(),
                        number(limit[3]).c_str());
        }
    }
    for (CurveQuery q : queries) {
        const float v = engine.value(&q.mode, &q.quantity, &q.x, &q.pressure, &q.set);
        const float inv = engine.inverse(&q.mode, &q.quantity, &q.x, &q.pressure, &q.set);
        std::printf("value %s: PRPVAL %s, PRPINV %s\n", q.text.c_str(), number(v).c_str(), number(inv).c_str());
    }
}

}  // namespace pyrle_host
