# Two commands on a fresh machine: `make run` and `make test`.
JOBS ?= $(shell nproc)
RELEASE := build/release
DEBUG := build/debug
FUZZ := build/fuzz
BENCH := build/bench
PREFIX ?= /usr/local
# ccache, when installed, keeps compiled objects across builds and trees
# (tools/setup-build-deps ci installs it for CI).
LAUNCHER := $(if $(shell command -v ccache 2>/dev/null),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
# Extra cache entries of the sanitized test build (CI asks for line tables
# only, which cost less to compile and still name file and line in a report).
DEBUG_CMAKE_FLAGS ?=

.PHONY: all run test install bench bench-build digests fuzz fuzz-build clean

all: $(RELEASE)/CMakeCache.txt
	cmake --build $(RELEASE) -j $(JOBS)

$(RELEASE)/CMakeCache.txt:
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DPYRLE_TESTS=OFF $(LAUNCHER)

# The examples' summaries, one line per report section they wrote; their
# progress lines go to examples/<job>.log (tools/run-examples).
run:
	@tools/setup-build-deps run
	@$(MAKE) --no-print-directory all
	@tools/run-examples $(RELEASE)

test:
	@tools/setup-build-deps test
	cmake -S . -B $(DEBUG) -DCMAKE_BUILD_TYPE=Debug -DPYRLE_SANITIZE=ON $(LAUNCHER) $(DEBUG_CMAKE_FLAGS)
	cmake --build $(DEBUG) -j $(JOBS)
	cd $(DEBUG) && ctest --output-on-failure -j $(JOBS)

# The host, the engine library and the install data under $(PREFIX).
install: all
	cmake --install $(RELEASE) --prefix $(PREFIX)

# The stored digests of what the example jobs write (tests/digests/), made
# anew from a release build: only for a change meant to alter those outputs.
digests: all
	python3 tests/digests/example_digests.py update $(RELEASE)

bench-build:
	cmake -S . -B $(BENCH) -DCMAKE_BUILD_TYPE=Release -DPYRLE_TESTS=OFF -DPYRLE_BENCH=ON $(LAUNCHER)
	cmake --build $(BENCH) -j $(JOBS) --target pyrle_bench

bench: bench-build
	$(BENCH)/pyrle_bench --benchmark_repetitions=9 --benchmark_report_aggregates_only=true

# The fuzz targets, each seeded with the longest job files of the project and
# run for FUZZ_SECONDS; findings go to $(FUZZ)/, never to the current folder.
# The drawing and metafile readers also start from the example drawing.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := fuzz_job_reader fuzz_whole_run fuzz_drawing_reader
# Whole runs of the fixed-tubesheet units that size an expansion joint take tens
# of seconds each under the fuzzer's instrumentation (one or two in a release
# build): they seed the readers only, and a whole run may take up to a minute
# before it counts as hung.
FUZZ_SLOW_JOBS := examples/E1.RVT examples/E6.RVT tests/jobs/FIXEJ1.RVT
# Jobs whose values the input checks refuse (a shell of 1e30, a pressure of 2^31,
# a head code of 99999999) once made a whole run 30 to 60 times slower: they seed
# the whole runs, and each must first run whole within 10 seconds.
FUZZ_REFUSED_JOBS := $(wildcard tests/fuzz/seeds/*.RVT)
FUZZ_SEEDS = $(shell find tests examples -type f \( -iname '*.RVT' -o -iname '*.RVI' \) -printf '%s %p\n' \
                     | sort -rn | head -n 16 | cut -d' ' -f2-)
# The fuzz build: optimised as fuzzers usually are (-O1), with line tables only,
# which is all a sanitizer report needs; only the fuzz targets and what they
# link are built.
fuzz-build:
	CXX=clang++ cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=Fuzz -DCMAKE_CXX_FLAGS_FUZZ="-O1 -gline-tables-only -DNDEBUG" \
	  -DPYRLE_TESTS=OFF -DPYRLE_FUZZ=ON -DPYRLE_SANITIZE=ON $(LAUNCHER)
	cmake --build $(FUZZ) -j $(JOBS) --target $(FUZZ_TARGETS)

fuzz: fuzz-build
	set -e; for t in $(FUZZ_TARGETS); do \
	  seeds="$(FUZZ_SEEDS)"; timeout=10; \
	  if [ $$t = fuzz_whole_run ]; then \
	    $(FUZZ)/$$t -timeout=10 -artifact_prefix=$(FUZZ)/$$t-refused- $(FUZZ_REFUSED_JOBS); \
	    seeds="$(filter-out $(FUZZ_SLOW_JOBS),$(FUZZ_SEEDS)) $(FUZZ_REFUSED_JOBS)"; timeout=60; \
	  fi; \
	  mkdir -p $(FUZZ)/corpus/$$t && cp $$seeds $(FUZZ)/corpus/$$t/; \
	  if [ $$t = fuzz_drawing_reader ]; then cp examples/*.RVD $(FUZZ)/corpus/$$t/; fi; \
	  $(FUZZ)/$$t -max_total_time=$(FUZZ_SECONDS) -max_len=65536 -timeout=$$timeout \
	    -artifact_prefix=$(FUZZ)/$$t- $(FUZZ)/corpus/$$t; \
	done

clean:
	rm -rf build
