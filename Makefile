# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# The two commands: `make run` builds and starts the program, `make test` builds and runs every test.
.PHONY: run test deps build

deps:
	@tools/install-deps.sh

build: deps
	cmake --preset default
	cmake --build --preset default

# Only the program, without the tests and benchmarks, so that the first start from a fresh clone is quick.
run: deps
	cmake --preset default
	cmake --build --preset program
	@tools/run.sh build/default/tavoline

test: deps
	cmake --preset sanitize
	cmake --build --preset sanitize
	ctest --preset sanitize
	cmake --preset default
	cmake --build --preset default
	ctest --preset default
