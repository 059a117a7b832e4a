# Thin wrapper around CMake: `make run` and `make test` are the two commands a user needs.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps build run test bench sanitize clean

all: build

deps:
	@scripts/setup-deps

$(BUILD)/build.ninja: CMakeLists.txt
	cmake -S . -B $(BUILD) -G Ninja

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/quillet $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench_*; do [ -x "$$b" ] && "$$b"; done

sanitize: deps
	cmake -S . -B build-asan -G Ninja -DQUILLET_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
	cmake --build build-asan -j $(JOBS)
	cd build-asan && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD) build-asan
