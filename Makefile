# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# The two commands: `make run` builds and starts the program, `make test` builds and runs every test.
.PHONY: run test package static-checks preset-tests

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

# The static checks need the default build's compile commands and generated headers; then they run
# beside the sanitizer build and both presets' tests, and every part runs to its end whatever
# another found.
test:
	@tools/install-deps.sh test
	cmake --preset default
	cmake --build --preset default
	@$(MAKE) --no-print-directory -k -j2 static-checks preset-tests

# What `make test` runs side by side once the default build is done.
static-checks:
	tools/static_checks.sh all build/default

preset-tests:
	cmake --preset sanitize
	cmake --build --preset sanitize
	ctest --preset sanitize
	ctest --preset default
