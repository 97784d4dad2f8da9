# Tesmora's everyday commands. Each one installs what is missing first.
#   make run         build Tesmora and open its window
#   make test        build everything and run every test (plain, sanitizers, fuzzing, Windows)
#   make bench       build and run the benchmarks
#   make fuzz        fuzz the language-file reader for FUZZ_SECONDS seconds
#   make screenshot  render the window after a check into docs/screenshot.png, and the
#                    Windows window under Wine into docs/screenshot-windows.png
#   make windows     cross-build the 32-bit Windows programs, the installer and the zip into build/windows
#   make package     build the Debian packages build/package/tesmora{,-tools}_<version>_amd64.deb

JOBS          ?= $(shell nproc)
FUZZ_SECONDS  ?= 60
CMAKE_FLAGS   ?=
BUILD_RELEASE := build/release
BUILD_CI      := build/ci
BUILD_ASAN    := build/asan
BUILD_FUZZ    := build/fuzz
BUILD_WINDOWS := build/windows
BUILD_PACKAGE := build/package

configure = cmake -S . -B $(1) -G Ninja $(2) $(CMAKE_FLAGS) > /dev/null

.PHONY: deps run build test test-plain test-asan test-fuzz test-windows test-windows-ui bench \
	fuzz screenshot windows configure-windows package clean windows-display-free-leg \
	windows-gui-leg bench-windows screenshot-windows

deps:
	@./scripts/install-deps.sh

build: deps
	@$(call configure,$(BUILD_RELEASE),-DCMAKE_BUILD_TYPE=Release)
	cmake --build $(BUILD_RELEASE) -j $(JOBS) --target tesmora tesmora-check

run: build
	@./scripts/run.sh $(BUILD_RELEASE)/bin

test: test-plain test-asan test-fuzz test-windows

# The test legs keep line tables only (-g1): enough for a stack trace with
# file and line, and a fifth less compile time than full debug information.
# The plain leg stays optimised, so that GCC's flow warnings still fire.
test-plain: deps
	@$(call configure,$(BUILD_CI),-DCMAKE_BUILD_TYPE=RelWithDebInfo \
		"-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" -DTESMORA_WERROR=ON)
	cmake --build $(BUILD_CI) -j $(JOBS)
	cd $(BUILD_CI) && ctest --output-on-failure -j $(JOBS) --timeout 120

test-asan: deps
	@$(call configure,$(BUILD_ASAN),-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
		-DTESMORA_WERROR=ON -DTESMORA_SANITIZE=ON)
	cmake --build $(BUILD_ASAN) -j $(JOBS)
	cd $(BUILD_ASAN) && LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
		ctest --output-on-failure -j $(JOBS) --timeout 300

test-fuzz: FUZZ_SECONDS = 30
test-fuzz: fuzz

$(BUILD_FUZZ)/bin/fuzz_language_file: deps
	@$(call configure,$(BUILD_FUZZ),-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
		"-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" \
		-DTESMORA_WERROR=ON -DTESMORA_BUILD_FUZZ=ON -DTESMORA_BUILD_GUI=OFF -DTESMORA_BUILD_TESTS=OFF)
	cmake --build $(BUILD_FUZZ) -j $(JOBS) --target fuzz_targets

fuzz: $(BUILD_FUZZ)/bin/fuzz_language_file
	./scripts/fuzz.sh $(BUILD_FUZZ)/bin $(FUZZ_SECONDS)

bench: deps
	@$(call configure,$(BUILD_RELEASE),-DCMAKE_BUILD_TYPE=Release -DTESMORA_BUILD_BENCH=ON)
	cmake --build $(BUILD_RELEASE) -j $(JOBS)
	@for b in $(BUILD_RELEASE)/bin/bench_*; do echo "== $$b"; $$b || exit 1; done

# The native window's click-to-report benchmark, and its start-to-map time
# beside a Win32 hello window (timed by the Linux build's harness), under Wine
# on a desktop of its own with no window manager. BENCH_PIN runs the timed
# part, its servers included, on given cores: BENCH_PIN="taskset -c 4,5".
BENCH_PIN ?=
bench-windows: configure-windows
	@$(call configure,$(BUILD_RELEASE),-DCMAKE_BUILD_TYPE=Release -DTESMORA_BUILD_BENCH=ON)
	cmake --build $(BUILD_RELEASE) -j $(JOBS) --target ui_start_to_map
	cmake --build $(BUILD_WINDOWS) -j $(JOBS) --target bench_ui_win32 win32_hello_window tesmora
	$(BENCH_PIN) tests/support/win32/gui-session.sh $(CURDIR)/$(BUILD_WINDOWS)/wine-gui sh -c \
		'wine $(BUILD_WINDOWS)/bin/bench_ui_win32.exe && \
		$(BUILD_RELEASE)/bin/ui_start_to_map 60 1.25 "Win32 hello window" \
			"wine $(BUILD_WINDOWS)/bin/win32_hello_window.exe" \
			"Tesmora window" "wine $(BUILD_WINDOWS)/bin/tesmora.exe"'

screenshot: deps
	@$(call configure,$(BUILD_RELEASE),-DCMAKE_BUILD_TYPE=Release)
	cmake --build $(BUILD_RELEASE) -j $(JOBS) --target tesmora tesmora-check tesmora-screenshot
	mkdir -p docs
	./scripts/screenshot.sh $(BUILD_RELEASE) docs/screenshot.png
	$(MAKE) --no-print-directory screenshot-windows

# The native window under Wine, installed by its installer in a fresh prefix
# whose user (Wine names the profile after $$USER) is a translator rather
# than the build's own user.
screenshot-windows: configure-windows
	cmake --build $(BUILD_WINDOWS) -j $(JOBS) --target tesmora-screenshot windows_packages
	rm -rf $(BUILD_WINDOWS)/wine-screenshot
	mkdir -p docs
	USER=translator tests/support/win32/gui-session.sh $(CURDIR)/$(BUILD_WINDOWS)/wine-screenshot \
		scripts/screenshot-windows.sh $(BUILD_WINDOWS) docs/screenshot-windows.png

# Optimised without debug information, which would double the build's time.
# -O2 rather than Release's -O3, at which GCC 12 for i686 warns falsely
# (-Wrestrict) inside std::string.
configure-windows: deps
	@$(call configure,$(BUILD_WINDOWS),-DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/toolchain-mingw32.cmake \
		-DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" -DTESMORA_WERROR=ON)

windows: configure-windows
	cmake --build $(BUILD_WINDOWS) -j $(JOBS) --target tesmora tesmora-check tesmora-lsp windows_packages

# Built with Debian's own hardening flags, as a Debian package is.
package: deps
	@$(call configure,$(BUILD_PACKAGE),-DCMAKE_BUILD_TYPE=Release -DTESMORA_BUILD_TESTS=OFF \
		"-DCMAKE_CXX_FLAGS=$$(dpkg-buildflags --get CPPFLAGS) $$(dpkg-buildflags --get CXXFLAGS)" \
		"-DCMAKE_EXE_LINKER_FLAGS=$$(dpkg-buildflags --get LDFLAGS)")
	cmake --build $(BUILD_PACKAGE) -j $(JOBS)
	cd $(BUILD_PACKAGE) && cpack -G DEB > /dev/null
	@ls $(BUILD_PACKAGE)/tesmora_*_amd64.deb $(BUILD_PACKAGE)/tesmora-tools_*_amd64.deb

# Every Windows test, on one desktop of its own: an X server, a print server
# with a PDF printer, and a Wine server (tests/support/win32/gui-session.sh).
# The test programs are listed through Wine as they are built, and the
# display-free ones run under ctest with one more Wine server in the build's
# own prefix; those that open windows follow, one program at a time.
test-windows: configure-windows
	tests/support/win32/gui-session.sh $(CURDIR)/$(BUILD_WINDOWS)/wine-gui \
		$(MAKE) --no-print-directory windows-display-free-leg windows-gui-leg

# The window and the real dialogs alone, on a desktop of their own.
test-windows-ui: configure-windows
	cmake --build $(BUILD_WINDOWS) -j $(JOBS) --target windows_gui_tests
	tests/support/win32/gui-session.sh $(CURDIR)/$(BUILD_WINDOWS)/wine-gui \
		$(MAKE) --no-print-directory windows-gui-leg

# The two legs, for the targets above: they expect the desktop.
windows-display-free-leg:
	./scripts/with-wineserver.sh $(BUILD_WINDOWS)/wine-prefix sh -c \
		'cmake --build $(BUILD_WINDOWS) -j $(JOBS) && \
		cd $(BUILD_WINDOWS) && ctest -LE gui --output-on-failure -j $(JOBS) --timeout 120'

windows-gui-leg:
	cd $(BUILD_WINDOWS) && ctest -L gui --output-on-failure --timeout 300

clean:
	rm -rf build
