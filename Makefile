# The two commands a newcomer needs: `make play` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: play test deps build-release build-asan bench clean phone-arm64 test-arm64 web serve-web

deps:
	@bash scripts/install-deps.sh

build-release: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

build-asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)

# Only the game and its assets: no tests, benchmarks or fuzz targets.
play: deps
	cmake --preset release >/dev/null
	cmake --build --preset play -j $(JOBS)
	bash scripts/play.sh build/release

# The suite registers the web tests where it finds the browser build, so that is built first.
test: web
	@bash scripts/install-deps.sh scripts/packages-web-test.txt
	$(MAKE) build-asan
	ctest --preset asan -j $(JOBS)

bench: build-release
	bash scripts/bench.sh build/release

# The phone library for ARM64 with Debian's cross toolchain: build/phone-arm64/libkorvalo.so.
phone-arm64: deps
	@bash scripts/install-deps.sh scripts/packages-arm64.txt
	cmake --preset phone-arm64 >/dev/null
	cmake --build --preset phone-arm64 -j $(JOBS)

# The suite on ARM64: the desktop platform cross-built into build/arm64, run under qemu-user. Long;
# not part of `make test`. README.md lists what it leaves out.
test-arm64: deps
	@bash scripts/install-deps.sh scripts/packages-arm64.txt
	@bash scripts/install-deps.sh scripts/packages-arm64-test.txt
	cmake --preset arm64 >/dev/null
	cmake --build --preset arm64 -j $(JOBS)
	ctest --preset arm64 -j $(JOBS)

# The game in a browser page: build/web/index.html with its .js, .wasm and .data.
web: deps
	@bash scripts/install-deps.sh scripts/packages-web.txt
	cmake --preset web >/dev/null
	cmake --build --preset web -j $(JOBS)

# Serves the page on this machine only: open http://127.0.0.1:$(WEB_PORT)/ in a browser.
WEB_PORT ?= 8000
serve-web: web
	node tests/web/serve.mjs build/web $(WEB_PORT)

clean:
	rm -rf build
