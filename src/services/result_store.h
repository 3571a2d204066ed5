// The component result store: up to six records of 100 values per component
// number, kept in scratch file 53 and found through the index DSKIDX.
#pragma once

#include <cstdint>
#include <span>

#include "data/result_store_records.h"

namespace pyrle {

constexpr std::int64_t ResultStoreUnit = 53;
constexpr std::int64_t ResultStoreRecordLength = 400;
// The expansion joint's results of the new condition; its first store
// reserves six records whatever count it asks.
constexpr std::int64_t JointResultsNew = 118;

// mode 1 restores the component's records into set A of COMPRSLT (status 1
// when it was never stored in this run); any other mode stores: kind 1 writes
// set B, kind 3 set A, other kinds only reserve. count: records reserved at the
// first store; a later store of more records moves the component to a fresh
// block of that size at the end of the store (what it held comes along). A
// component number below 1 does nothing and leaves status alone.
void DSKIO(std::int64_t mode, std::int64_t kind, std::int64_t count, std::int64_t component,
           std::int64_t& status);

// Writes values (at most 100; the rest of the record 0) as record `record` of
// the records the store reserved for the component. Nothing is written, and the
// answer is false, when the component or the record lies outside what the
// store reserved for it (a component never stored has no record).
bool StoreComponentRecord(std::int64_t component, std::int64_t record, std::span<const float> values);

// Hands what the store holds in memory to scratch file 53 now (the file layer
// also does at its flush and close); a failed write is said with the file's name.
void FlushResultStore();

// Every run starts with an empty store: no component stored, scratch file 53
// empty, the allocation from record 1. The lead calls it before the first
// DSKIO of a run, once the paths are set up.
void ResetResultStore();

}  // namespace pyrle
