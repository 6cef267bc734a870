# Thin wrapper around CMake. `make run` plays, `make test` runs every test.
BUILD      ?= build
JOBS       ?= $(shell nproc)
RELEASE    := $(BUILD)/release
TESTBUILD  := $(BUILD)/test

.PHONY: run test bench deps release testbuild fuzz soak clean

run: deps release
	scripts/run.sh $(RELEASE)/bin

test: deps testbuild
	cd $(TESTBUILD) && ctest --output-on-failure -j $(JOBS)

bench: deps release
	$(RELEASE)/bin/kelvo-bench

deps:
	scripts/install-deps.sh

release:
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DKELVO_TESTS=OFF >/dev/null
	cmake --build $(RELEASE) -j $(JOBS)

testbuild:
	cmake -S . -B $(TESTBUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVO_SANITIZE=ON -DKELVO_WERROR=ON >/dev/null
	cmake --build $(TESTBUILD) -j $(JOBS)

clean:
	rm -rf $(BUILD)
