# Thin wrapper around CMake. `make run` plays, `make test` runs every test.
BUILD      ?= build
JOBS       ?= $(shell nproc)
RELEASE    := $(BUILD)/release
TESTBUILD  := $(BUILD)/test
FUZZBUILD  := $(BUILD)/fuzz
PACKAGEBUILD := $(BUILD)/package
# Seconds each fuzz target runs: briefly in `make test`, long in `make fuzz`.
FUZZ_SECONDS ?= 600
# Keys and clicks the long soak plays (over SOAK_JOBS seeds), and kills of
# the saving process.
SOAK_KEYS   ?= 1000000
SOAK_JOBS   ?= 4
KILL_ROUNDS ?= 5000
# The web build (emscripten): its CMake folder, and the page it makes.
WEBBUILD   := $(BUILD)/wasm
WEBPAGE    := $(BUILD)/web
WEBPORT    ?= 8019

.PHONY: run test bench deps-run deps-test release testbuild fuzzbuild fuzz soak clean \
        web web-serve web-deps web-build-deps webbuild web-bench package deps-package package-check \
        cluster-check deps-cluster

run: deps-run release
	@scripts/run.sh $(RELEASE)/bin

test: deps-test web-deps release testbuild webbuild fuzzbuild
	cd $(TESTBUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(FUZZBUILD) && FUZZ_SECONDS=20 ctest --output-on-failure -j $(JOBS)

bench: deps-run release
	$(RELEASE)/bin/kelvo-bench

# The packages, by group: playing needs only the first; the tests add theirs.
deps-run:
	@scripts/install-deps.sh run

deps-test:
	@scripts/install-deps.sh run test

deps-package:
	@scripts/install-deps.sh run package

deps-cluster:
	@scripts/install-deps.sh run cluster

# kelvo-batch on a one-node Slurm cluster started on this machine (as
# root): a small review and a small solve compared with one-machine runs.
cluster-check: deps-cluster release
	scripts/cluster-check.sh $(RELEASE)/bin

# The Debian package $(PACKAGEBUILD)/kelvo_VERSION_ARCH.deb, checked by lintian.
package: deps-package
	@scripts/package.sh $(PACKAGEBUILD) $(JOBS)

# The package installed and played on a minimal Debian 12 made by
# debootstrap (needs root and Debian's mirror).
package-check: package
	scripts/check-package.sh $(BUILD)/package-check $(PACKAGEBUILD)/kelvo_*.deb

# What building the page needs, and what its tests add (Chromium and the
# browser test's npm packages).
web-build-deps:
	@scripts/install-web-deps.sh build

web-deps:
	@scripts/install-web-deps.sh build test

# The page in build/web: index.html, kelvo.js, kelvo.wasm. Quiet: a
# summary line, the log in $(WEBBUILD)/build.log (VERBOSE=1 shows it).
web: deps-run web-build-deps
	@scripts/build-web.sh $(WEBBUILD) $(WEBPAGE) $(JOBS) kelvo

web-serve: web
	@echo "Kelvo at http://127.0.0.1:$(WEBPORT)/ (Ctrl-C stops)"
	python3 -m http.server --bind 127.0.0.1 --directory $(WEBPAGE) $(WEBPORT)

# kelvo-bench natively and in headless Chromium, one after the other.
web-bench: deps-run web-deps release webbuild
	scripts/web-bench.sh $(RELEASE)/bin $(WEBBUILD)/bin

# The page with the bench and the test suites built by em++, which the
# test build's web checks run under node and in Chromium.
webbuild:
	@scripts/build-web.sh $(WEBBUILD) $(WEBPAGE) $(JOBS)

# Quiet: a summary line, the log in $(RELEASE)/build.log (VERBOSE=1 shows it).
release:
	@scripts/build.sh $(RELEASE) $(JOBS) -DCMAKE_BUILD_TYPE=Release -DKELVO_TESTS=OFF

testbuild:
	cmake -S . -B $(TESTBUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVO_SANITIZE=ON -DKELVO_WERROR=ON \
	      -DKELVO_WEB_BUILD=$(abspath $(WEBBUILD)) -DKELVO_WEB_PAGE=$(abspath $(WEBPAGE)) \
	      -DKELVO_RELEASE_BUILD=$(abspath $(RELEASE)) >/dev/null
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
