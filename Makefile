# Debian packages the build, the tests and the program need.
DEPS := build-essential cmake pkg-config qt6-base-dev qt6-base-dev-tools qt6-svg-dev \
	qt6-pdf-dev qt6-multimedia-dev libgl-dev libgtest-dev googletest libtsk-dev libplist-dev \
	libblkid-dev libsqlite3-dev zlib1g-dev libavformat-dev libavcodec-dev libswscale-dev \
	libavutil-dev fonts-dejavu-core xvfb xauth mtools dosfstools e2fsprogs sqlite3 exfatprogs ntfs-3g \
	sleuthkit ntfs-3g-dev testdisk qt6-image-formats-plugins

BUILD ?= build
JOBS ?= $(shell nproc)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: deps build run test test-asan test-tsan bench gallery fuzz clean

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
	LSAN_OPTIONS="suppressions=$(CURDIR)/tests/common/lsan.supp $$LSAN_OPTIONS" \
		$(MAKE) test BUILD=build-asan CMAKE_ARGS=-DSALVANE_SANITIZE=address

test-tsan:
	TSAN_OPTIONS="suppressions=$(CURDIR)/tests/common/tsan.supp $$TSAN_OPTIONS" \
		$(MAKE) test BUILD=build-tsan CMAKE_ARGS=-DSALVANE_SANITIZE=thread

bench: build
	cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	@for b in $(BUILD)/bench/bench_*; do [ -f "$$b" ] && [ -x "$$b" ] && echo "== $$b" && "$$b"; done; true

# One screenshot of every page, mode, sheet and question into $(BUILD)/gallery/ with an
# index.html, taken from the program on generated fixtures on a bare X server (no window manager).
gallery: build
	cmake --build $(BUILD) -j $(JOBS) --target salvane_gallery
	rm -f $(BUILD)/gallery/*.png $(BUILD)/gallery/index.html
	xvfb-run -a -s "-screen 0 1280x900x24" env QT_QPA_PLATFORM=xcb $(BUILD)/gallery/salvane_gallery $(BUILD)/gallery

# The disk engine's libFuzzer target in its own clang build, run for FUZZ_SECONDS over seed
# images made here (FAT12 and ext2 with a deleted file, NTFS) and the kept findings of
# tests/kssalvanelib/fuzz_corpus/ (a test scans those too); new findings go to $(FUZZ_BUILD)/.
# The Sleuth Kit copies a name onto itself with strncpy when it gathers orphan files: that
# report from inside the library is suppressed so the run goes on to our own code.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_DEPS := clang-14 libclang-rt-14-dev
fuzz:
	@$(MAKE) --no-print-directory deps DEPS="$(DEPS) $(FUZZ_DEPS)"
	CC=clang-14 CXX=clang++-14 cmake -S . -B $(FUZZ_BUILD) -DSALVANE_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_kssalvanelib
	rm -rf $(FUZZ_BUILD)/seed && mkdir -p $(FUZZ_BUILD)/seed/tree $(FUZZ_BUILD)/corpus
	echo kept > $(FUZZ_BUILD)/seed/tree/kept.txt && seq 1 1500 > $(FUZZ_BUILD)/seed/tree/gone.bin
	cd $(FUZZ_BUILD)/seed && /sbin/mkfs.fat -C fat12.img 256 >/dev/null && \
		MTOOLS_SKIP_CHECK=1 mcopy -i fat12.img tree/kept.txt tree/gone.bin :: && \
		MTOOLS_SKIP_CHECK=1 mdel -i fat12.img ::/gone.bin
	cd $(FUZZ_BUILD)/seed && /sbin/mke2fs -q -F -t ext2 -b 1024 -d tree ext2.img 256k && \
		/sbin/debugfs -w -R "rm gone.bin" ext2.img >/dev/null 2>&1
	cd $(FUZZ_BUILD)/seed && truncate -s 2M ntfs.img && /sbin/mkntfs -q -F -f ntfs.img >/dev/null 2>&1 && \
		/sbin/ntfscp -q ntfs.img tree/kept.txt kept.txt
	cp $(FUZZ_BUILD)/seed/*.img tests/kssalvanelib/fuzz_corpus/* $(FUZZ_BUILD)/corpus/
	echo "interceptor_via_lib:libtsk.so" > $(FUZZ_BUILD)/asan.supp
	ASAN_OPTIONS=suppressions=$(abspath $(FUZZ_BUILD))/asan.supp \
		$(FUZZ_BUILD)/engines/kssalvanelib/fuzz_kssalvanelib -max_total_time=$(FUZZ_SECONDS) -max_len=2097152 \
		-artifact_prefix=$(abspath $(FUZZ_BUILD))/ $(FUZZ_BUILD)/corpus

clean:
	rm -rf build build-asan build-tsan build-fuzz
