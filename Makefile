# The two commands a newcomer needs: `make play` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: play test deps build-release build-asan bench clean

deps:
	@bash scripts/install-deps.sh

build-release: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

build-asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)

play: build-release
	bash scripts/play.sh build/release

test: build-asan
	ctest --preset asan -j $(JOBS)

bench: build-release
	bash scripts/bench.sh build/release

clean:
	rm -rf build
