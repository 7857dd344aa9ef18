# The two commands of the README: `make run` and `make test`.
BUILD ?= build
TYPE ?= RelWithDebInfo
CMAKE_FLAGS ?=
# Our own builds keep warnings as errors; a plain cmake build does not.
WERROR = -DZUNK_WERROR=ON

# Robustness runs, each in its own build folder: `make fuzz` (clang,
# libFuzzer) and `make test-sanitize` (the whole suite under ASan and UBSan).
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_FLAGS ?=
# A decode over a second or two is a finding; one input at the ceiling
# fits in the memory limit with ASan's overhead.
FUZZ_TIMEOUT ?= 2
FUZZ_RSS_MB ?= 1024
SANITIZE_BUILD ?= build-asan
JOBS ?= 2
# The full unwinder at every allocation: slower, but a leak inside a
# library's own frames then shows them, and only then can a suppression of
# that library match it.
SANITIZER_ENV = ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:fast_unwind_on_malloc=0 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

.PHONY: all deps build build-all run test clean fuzz test-sanitize

all: build

# Each command installs only what it needs (scripts/install-deps GROUP).
deps:
	@bash scripts/install-deps build

# The game alone: what `make run` needs.
build: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(TYPE) -DBUILD_TESTING=OFF $(WERROR) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) --target zunk

# The game with its tests and benchmarks.
build-all:
	@bash scripts/install-deps test
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(TYPE) -DBUILD_TESTING=ON $(WERROR) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD)

# The game reads its frame files from the working directory.
run: build
	@if [ -z "$${DISPLAY:-}$${WAYLAND_DISPLAY:-}" ]; then \
	  echo "make run: no display (DISPLAY is not set); start it from a desktop session."; exit 1; fi
	cd assets/frames && exec ../../$(BUILD)/zunk

test: build-all
	cd $(BUILD) && ctest --output-on-failure -j2

# Loads and draws random picture files for FUZZ_SECONDS; new inputs that
# reach new code collect in $(FUZZ_BUILD)/corpus, findings in $(FUZZ_BUILD)/crash-*.
fuzz:
	@bash scripts/install-deps fuzz
	@cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DZUNK_FUZZ=ON -DBUILD_TESTING=OFF $(WERROR) >/dev/null
	@cmake --build $(FUZZ_BUILD) --parallel $(JOBS) --target picture_fuzzer
	@mkdir -p $(FUZZ_BUILD)/corpus
	$(SANITIZER_ENV) $(FUZZ_BUILD)/fuzz/picture_fuzzer -max_total_time=$(FUZZ_SECONDS) \
	  -max_len=65536 -rss_limit_mb=$(FUZZ_RSS_MB) -timeout=$(FUZZ_TIMEOUT) -use_value_profile=1 -dict=fuzz/jpeg.dict \
	  -artifact_prefix=$(FUZZ_BUILD)/ -print_final_stats=1 $(FUZZ_FLAGS) \
	  $(FUZZ_BUILD)/corpus fuzz/corpus $(FUZZ_BUILD)/fuzz/seeds assets/frames assets/stored

# The whole suite, end-to-end tests included, built with ASan and UBSan.
test-sanitize:
	@bash scripts/install-deps test fuzz
	@cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUNK_SANITIZE=ON $(WERROR) >/dev/null
	@cmake --build $(SANITIZE_BUILD) --parallel $(JOBS)
	cd $(SANITIZE_BUILD) && $(SANITIZER_ENV) ctest --output-on-failure -j2

# The figures of docs/performance.md, side by side in one run (about twenty
# minutes): the benchmarks, then the game against three plain Qt programs
# (lean, floor, naive) under Xvfb. PERF_FLAGS passes options, e.g.
# PERF_FLAGS="--rounds 5 --minute 30".
PERF_FLAGS ?=
.PHONY: bench
bench: build-all
	@bash scripts/install-deps bench
	python3 scripts/perf --build $(BUILD) $(PERF_FLAGS)

# The Debian package, built from a copy of the sources in $(DIST)/build (the
# packaging tools write next to the source folder); the .deb lands in $(DIST).
DIST ?= dist
.PHONY: package
package:
	@bash scripts/install-deps package
	rm -rf $(DIST)/build $(DIST)/*.deb && mkdir -p $(DIST)/build/zunk
	git ls-files -z --cached --others --exclude-standard | \
	  tar --null -T - --ignore-failed-read -cf - | tar -xf - -C $(DIST)/build/zunk
	cd $(DIST)/build/zunk && dpkg-buildpackage -us -uc -b -j$(JOBS)
	mv $(DIST)/build/*.deb $(DIST)/
	lintian --fail-on error,warning --info $(DIST)/zunk_*.deb

# The Windows program, cross-built with mingw-w64 against a static Qt and
# libjpeg-turbo built once per machine from Debian's sources (about 40
# minutes the first time), packed as $(DIST)/zunk-VERSION-windows-x64.zip and
# as the installer $(DIST)/zunk-VERSION-windows-x64.msi, with the game's
# sources beside them as $(DIST)/zunk-VERSION-src.tar.xz.
WINDOWS_BUILD ?= build-windows
.PHONY: windows test-windows
windows:
	@bash scripts/windows-toolchain
	@cmake -S . -B $(WINDOWS_BUILD) -G Ninja --toolchain cmake/mingw-w64.cmake \
	  -DZUNK_WINDOWS_PREFIX="$$(bash scripts/windows-toolchain --print-prefix)" \
	  -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON $(WERROR) >/dev/null
	@cmake --build $(WINDOWS_BUILD) --parallel $(JOBS)
	@zip=$$(bash scripts/windows-zip $(WINDOWS_BUILD) $(DIST)) && echo "$$zip" && \
	  bash scripts/windows-msi "$$zip" $(DIST)
	@bash scripts/source-archive $(DIST)

# The rules' and the pictures' unit tests as Windows programs under Wine,
# then the real zunk.exe from the zip under Wine, Xvfb and openbox, what the
# zip and the installer hold, the installer under Wine and 144 dpi.
WINDOWS_ZIP = $(DIST)/zunk-*-windows-x64.zip
WINDOWS_MSI = $(DIST)/zunk-*-windows-x64.msi
test-windows: windows
	bash scripts/wine-run --prepare
	cd $(WINDOWS_BUILD) && ctest --output-on-failure -j2
	PYTHONPATH=scripts python3 tests/windows/test_windows.py --zip $(WINDOWS_ZIP)
	PYTHONPATH=scripts python3 tests/windows/test_papers.py --zip $(WINDOWS_ZIP) --msi $(WINDOWS_MSI)
	PYTHONPATH=scripts python3 tests/windows/test_installer.py --zip $(WINDOWS_ZIP) --msi $(WINDOWS_MSI)
	PYTHONPATH=scripts python3 tests/windows/test_high_dpi.py --zip $(WINDOWS_ZIP)

# The game as a web page, built with Debian's emscripten against a static
# libjpeg-turbo for WebAssembly built once per machine from Debian's sources
# (a few minutes the first time); the controls are the browser's own
# elements: $(DIST)/zunk-VERSION-web/ and its zip. `make run-web` serves it
# on http://127.0.0.1:8000/.
WEB_BUILD ?= build-web
WEB_ENV = eval "$$(bash scripts/web-toolchain --env)"
WEB_PREFIX = $$(bash scripts/web-toolchain --print-prefix)
EMSCRIPTEN_CMAKE = /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
.PHONY: web run-web test-web
web:
	@bash scripts/web-toolchain
	@$(WEB_ENV) && cmake -S . -B $(WEB_BUILD) -G Ninja -DCMAKE_TOOLCHAIN_FILE=$(EMSCRIPTEN_CMAKE) \
	  -DZUNK_WEB_PREFIX="$(WEB_PREFIX)" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON $(WERROR) >/dev/null
	@$(WEB_ENV) && cmake --build $(WEB_BUILD) --parallel $(JOBS)
	@bash scripts/web-dist $(WEB_BUILD) $(DIST)

run-web: web
	/usr/bin/python3 scripts/serve-web $(DIST)/zunk-*-web

# The rules', the pictures' and the layer's unit tests in Node, then the
# page in headless Chromium, driven as a player would.
test-web: web
	cd $(WEB_BUILD) && ctest --output-on-failure -j2
	PYTHONPATH=scripts /usr/bin/python3 tests/web/test_web.py --page $(DIST)/zunk-*-web --frames assets/frames

clean:
	rm -rf $(BUILD) $(WINDOWS_BUILD) $(WEB_BUILD) $(DIST)
