// What the wind and seismic pages (B_DOWNDS) and the lifting-lug pages
// (B_DOLUGS) reach outside themselves, so that a test can put doubles there
// and script the page replies.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace pyrle {

struct WindLugPageCalls {
    // Restores a component into set A; the store's status (1: never stored,
    // words 1 to 500 then hold zeros).
    std::function<std::int64_t(std::int64_t component)> restore;
    // B_PAGHDR(1, -2): the page break and the raised page counter.
    std::function<void()> pageHeading;
    std::function<void()> componentBreak;
    std::function<void()> tocBreak;
    // The 80-character name of a material, blank for none.
    std::function<std::string(float material)> materialName;
    // The first character of the reply to the page just emitted.
    std::function<char()> pageReply;
};
extern WindLugPageCalls windLugPageCalls;
WindLugPageCalls defaultWindLugPageCalls();

// Fixed tables of the wind and seismic pages; "" for a number outside them.
std::string_view InsulationKindText(std::int64_t kind);  // 1 to 6
std::string_view CategoryText(std::int64_t category);    // 1 to 4
std::string_view SiteClassText(std::int64_t siteClass); // 1 to 6

}  // namespace pyrle
