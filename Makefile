# Entry points for people and CI. `make test` and `make run` work on a fresh Debian 12 machine:
# they install what is missing (as root), configure, build and then test or start zel.

BUILD      ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS       ?= $(shell nproc)
# CI builds with warnings as errors.
WERROR     ?= $(if $(CI),ON,OFF)
# ON builds with the address and undefined-behaviour sanitizers (use another BUILD folder).
SANITIZE   ?= OFF
ARGS       ?=

.PHONY: all setup configure build test test-threads run bench bench-compare screenshots package format format-check clean

all: build

setup:
	@scripts/setup

configure: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DZEL_WERROR=$(WERROR) \
		-DZEL_SANITIZE=$(SANITIZE) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --timeout 300

# The engine's tests, the code with worker threads, under the thread sanitizer in a tree of
# their own (build-tsan); only the engine's test program is built, to keep it short.
test-threads: setup
	@cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEL_WERROR=$(WERROR) \
		-DZEL_SANITIZE_THREAD=ON >/dev/null
	@cmake --build build-tsan -j $(JOBS) --target zel_engine_tests
	@TSAN_OPTIONS="halt_on_error=1:exitcode=88 $(TSAN_OPTIONS)" \
		ctest --test-dir build-tsan -R '^engine\.' --output-on-failure -j $(JOBS) --timeout 300

# Without ARGS: the main window when a display is available (DISPLAY or WAYLAND_DISPLAY set),
# else a short demonstration on the files in samples/.
run: build
	@if [ -n "$(ARGS)" ]; then $(BUILD)/bin/zel $(ARGS); \
	elif [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then $(BUILD)/bin/zel; \
	else scripts/demo $(BUILD)/bin/zel; fi

bench: build
	@$(BUILD)/bench/zel_bench

# Our speed beside OpenSSL's and rhash's on the same data, as ratios.
bench-compare: build
	@bench/compare $(BUILD)/bench/zel_bench

# Encrypting and decrypting a 1 GiB file and 10,000 small files beside openssl enc, age and tar,
# wall time; BEFORE=path/to/older/zel adds the one-core comparison with that program.
BEFORE     ?=
bench-container: build
	@bench/compare-container $(BUILD)/bin/zel --cipher-bench $(BUILD)/bench/zel_bench \
		$(if $(BEFORE),--before $(BEFORE))

# Pictures of every dialog and window as the Qt host shows them, offscreen, in $(BUILD)/screenshots/.
screenshots: configure
	@cmake --build $(BUILD) -j $(JOBS) --target zel_screenshots
	@rm -rf $(BUILD)/screenshots
	@$(BUILD)/bin/zel_screenshots $(BUILD)/screenshots

# The Debian package, $(PACKAGE_BUILD)/zel_VERSION_ARCH.deb, built in a tree of its own with
# Debian's hardening flags, then lintian's verdict on it.
PACKAGE_BUILD ?= build-deb
package: setup
	@eval "$$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)" && \
		CFLAGS="$$CFLAGS $$CPPFLAGS" CXXFLAGS="$$CXXFLAGS $$CPPFLAGS" \
		cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DZEL_WERROR=$(WERROR) -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
	@cmake --build $(PACKAGE_BUILD) -j $(JOBS) --target zel_installed_files
	@rm -f $(PACKAGE_BUILD)/zel_*.deb
	@cd $(PACKAGE_BUILD) && cpack -G DEB >/dev/null
	@ls $(PACKAGE_BUILD)/zel_*.deb
	@lintian --fail-on error $(PACKAGE_BUILD)/zel_*.deb

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

format-check:
	@git ls-files '*.h' '*.cpp' | xargs clang-format --dry-run --Werror

clean:
	@rm -rf $(BUILD)
