# TaxApp: `make run` starts the program, `make test` runs the whole suite, `make package`
# builds the Debian package taxapp_<version>_<arch>.deb in the build folder, `make bench`
# runs the benchmarks. `make windows` cross-builds taxapp.exe and taxapp-cli.exe into
# build-windows/ (MinGW-w64) with their setup, `make windows-test` runs their suite under
# Wine, `make windows-package` writes the setup and the portable zip.
BUILD ?= build
WINDOWS_BUILD ?= build-windows
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test package bench clean windows windows-test windows-package

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAXAPP_WERROR=ON >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "make run: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); TaxApp needs a desktop session, e.g. run it under xvfb-run." >&2; \
	  exit 1; \
	fi
	@$(BUILD)/taxapp

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

package: build
	@cd $(BUILD) && cpack -G DEB --config CPackConfig.cmake

bench:
	@JOBS=$(JOBS) scripts/bench $(BUILD)

windows: deps
	@cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAXAPP_WERROR=ON >/dev/null
	@cmake --build $(WINDOWS_BUILD) -j $(JOBS)

windows-package: windows
	@cmake --build $(WINDOWS_BUILD) --target windows-package

windows-test: build windows
	@scripts/windows-test $(WINDOWS_BUILD) -j $(JOBS)

clean:
	rm -rf $(BUILD) $(WINDOWS_BUILD)
