# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# The two commands: `make run` builds and starts the program, `make test` builds and runs every test.
.PHONY: run test package default-build static-checks default-tests sanitize-tests

# The program alone, optimised and without the tests, so that the first start from a fresh clone is
# quick and needs only the packages of building and running.
run:
	@tools/install-deps.sh run
	cmake --preset program
	cmake --build --preset program
	@tools/run.sh build/program/tavoline

# The Debian package of that build: build/program/tavoline_VERSION_ARCH.deb.
package:
	@tools/install-deps.sh run
	cmake --preset program
	cmake --build --preset program
	cpack --preset program

# Four parts run side by side: the default build, then its static checks (they need its compile
# commands and generated headers) and its tests; and the sanitizer build with its tests. Every part
# runs to its end whatever another found, and each part's output is printed whole when it ends.
# Most of the default preset's tests wait on a timer or a screen reader rather than compute, so they
# run one per processor, at least four; the sanitizer's tests keep their preset's four.
TEST_JOBS := $(shell n=$$(nproc); echo $$((n > 4 ? n : 4)))

test:
	@tools/install-deps.sh test
	@$(MAKE) --no-print-directory --output-sync=target -k -j3 static-checks default-tests sanitize-tests

default-build:
	cmake --preset default
	cmake --build --preset default

static-checks: default-build
	tools/static_checks.sh all build/default

default-tests: default-build
	ctest --preset default -j$(TEST_JOBS)

sanitize-tests:
	cmake --preset sanitize
	cmake --build --preset sanitize
	ctest --preset sanitize
