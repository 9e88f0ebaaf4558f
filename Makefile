# SPDX-License-Identifier: MIT
# The two entry points a newcomer needs: `make demo` and `make test`.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)

.PHONY: all deps configure build demo test bench docs clean

all: build

deps:
	@./scripts/deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) > /dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# The gallery alone: no tests or benchmarks are built for it. It opens a window when a real
# display is there, and otherwise writes a picture of every page and says where.
demo: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target gallery
	@$(BUILD_DIR)/examples/gallery

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD_DIR)/bench/bench_*; do $$b; done

# The API reference from the headers' documentation comments, with Doxygen. A public member
# without a reference comment, or a comment Doxygen cannot read, fails the target; the
# warnings are listed in build/docs/warnings.log.
docs:
	@command -v doxygen > /dev/null || { echo "make docs needs doxygen (apt-get install doxygen)"; exit 1; }
	@mkdir -p build/docs
	@doxygen Doxyfile || { cat build/docs/warnings.log; echo "make docs: the members above want reference comments"; exit 1; }
	@echo "API reference: build/docs/html/index.html"

clean:
	rm -rf $(BUILD_DIR)
