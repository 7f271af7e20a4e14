# Debian packages the build, the tests and the program need.
DEPS := build-essential cmake pkg-config qt6-base-dev qt6-base-dev-tools libqt6svg6-dev \
	qt6-pdf-dev qt6-multimedia-dev libgl-dev libgtest-dev googletest libtsk-dev libplist-dev \
	libblkid-dev libsqlite3-dev zlib1g-dev libavformat-dev libavcodec-dev libswscale-dev \
	libavutil-dev fonts-dejavu-core xvfb xauth mtools dosfstools e2fsprogs sqlite3 exfatprogs ntfs-3g \
	testdisk qt6-image-formats-plugins

BUILD ?= build
JOBS ?= $(shell nproc)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: deps build run test test-asan test-tsan bench clean

deps:
	@missing=$$(for p in $(DEPS); do dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
		echo "Installing:" $$missing; \
		$(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(CMAKE_ARGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/Salvane.app/Contents/MacOS/Salvane

test: build
	cd $(BUILD) && ctest --output-on-failure --timeout 300 -j $(JOBS)

test-asan:
	$(MAKE) test BUILD=build-asan CMAKE_ARGS=-DSALVANE_SANITIZE=address

test-tsan:
	$(MAKE) test BUILD=build-tsan CMAKE_ARGS=-DSALVANE_SANITIZE=thread

bench: build
	cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && echo "== $$b" && "$$b"; done; true

clean:
	rm -rf build build-asan build-tsan
