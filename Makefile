# Thin wrapper around CMake. `make run` plays, `make test` runs every test.
BUILD      ?= build
JOBS       ?= $(shell nproc)
RELEASE    := $(BUILD)/release
TESTBUILD  := $(BUILD)/test
FUZZBUILD  := $(BUILD)/fuzz
# Seconds each fuzz target runs: briefly in `make test`, long in `make fuzz`.
FUZZ_SECONDS ?= 600
# Keys and clicks the long soak plays (over SOAK_JOBS seeds), and kills of
# the saving process.
SOAK_KEYS   ?= 1000000
SOAK_JOBS   ?= 4
KILL_ROUNDS ?= 5000

.PHONY: run test bench deps-run deps-test release testbuild fuzzbuild fuzz soak clean

run: deps-run release
	@scripts/run.sh $(RELEASE)/bin

test: deps-test testbuild fuzzbuild
	cd $(TESTBUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(FUZZBUILD) && FUZZ_SECONDS=20 ctest --output-on-failure -j $(JOBS)

bench: deps-run release
	$(RELEASE)/bin/kelvo-bench

# The packages, by group: playing needs only the first; the tests add theirs.
deps-run:
	@scripts/install-deps.sh run

deps-test:
	@scripts/install-deps.sh run test

# Quiet: a summary line, the log in $(RELEASE)/build.log (VERBOSE=1 shows it).
release:
	@scripts/build.sh $(RELEASE) $(JOBS) -DCMAKE_BUILD_TYPE=Release -DKELVO_TESTS=OFF

testbuild:
	cmake -S . -B $(TESTBUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVO_SANITIZE=ON -DKELVO_WERROR=ON >/dev/null
	cmake --build $(TESTBUILD) -j $(JOBS)

# The fuzz targets, built by clang with libFuzzer and the sanitizers.
fuzzbuild:
	cmake -S . -B $(FUZZBUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	      -DKELVO_SANITIZE=ON -DKELVO_FUZZ=ON -DKELVO_TESTS=OFF >/dev/null
	cmake --build $(FUZZBUILD) -j $(JOBS) --target fuzzers

fuzz: deps-test fuzzbuild
	cd $(FUZZBUILD) && FUZZ_SECONDS=$(FUZZ_SECONDS) ctest --output-on-failure -j $(JOBS)

soak: deps-test testbuild
	scripts/run-soak.sh $(TESTBUILD)/bin $(SOAK_KEYS) $(SOAK_JOBS) $(KILL_ROUNDS) $(BUILD)/soak

clean:
	rm -rf $(BUILD)
