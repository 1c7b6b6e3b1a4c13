# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# The two commands: `make run` builds and starts the program, `make test` builds and runs every test.
.PHONY: run test package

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

test:
	@tools/install-deps.sh test
	cmake --preset sanitize
	cmake --build --preset sanitize
	ctest --preset sanitize
	cmake --preset default
	cmake --build --preset default
	ctest --preset default
