# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
"""Compiles the Windows resource script as a Windows build would, links it into a program without
code, and reads back what Windows and Explorer read from it: the icon in both languages, the
manifest and the version block.

Usage: windows_resources.py WINDRES LD PREPROCESSOR MINGW_INCLUDE RC_FILE ICON_DIR WORK_DIR
Exits non-zero with a line per fault."""
import subprocess
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

import pefile

WINDRES, LD, PREPROCESSOR, MINGW_INCLUDE, RC_FILE, ICON_DIR, WORK_DIR = sys.argv[1:]

NEUTRAL, ENGLISH_US, GERMAN = 0x0000, 0x0409, 0x0407
CODE_PAGE = 1252
ICON_SIZE = (74, 76)
ICON_BITS = 24
EMPTY_STRINGS = ("ProductName", "FileDescription", "OriginalFilename")
VERSION = "0.0.0.0"

faults = []


def expect(condition, fault):
    if not condition:
        faults.append(fault)
    return condition


def build():
    work = Path(WORK_DIR)
    work.mkdir(parents=True, exist_ok=True)
    resources, program = work / "tavoline_res.o", work / "tavoline.exe"
    # The host's preprocessor with the MinGW headers, as the target's compiler would run it.
    preprocessor = ["-E", "-xc", "-nostdinc", f"-I{MINGW_INCLUDE}", "-DRC_INVOKED", "-D_WIN32", "-D_WIN64"]
    subprocess.run(
        [WINDRES, f"--preprocessor={PREPROCESSOR}"]
        + [f"--preprocessor-arg={arg}" for arg in preprocessor]
        + ["-I", ICON_DIR, "-I", str(Path(RC_FILE).parent)]
        + ["-O", "coff", "-i", RC_FILE, "-o", str(resources)],
        check=True,
    )
    subprocess.run([LD, "-o", str(program), str(resources)], check=True)
    return pefile.PE(str(program))


def resources_of(pe, kind):
    """{(name or id, language): data} of one resource type."""
    found = {}
    for entry in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if entry.id != kind:
            continue
        for named in entry.directory.entries:
            key = str(named.name) if named.name is not None else named.id
            for language in named.directory.entries:
                data = language.data.struct
                found[(key, language.id)] = pe.get_data(data.OffsetToData, data.Size)
    return found


def check_icon(pe):
    groups = resources_of(pe, pefile.RESOURCE_TYPE["RT_GROUP_ICON"])
    images = resources_of(pe, pefile.RESOURCE_TYPE["RT_ICON"])
    languages = sorted(language for name, language in groups if name == "MAINICON")
    expect(languages == [NEUTRAL, ENGLISH_US],
           f"MAINICON in languages {[hex(l) for l in languages]}, not neutral and 0x409")
    pictures = []
    for language in languages:
        icon = f"MAINICON ({language:#x})"
        group = groups[("MAINICON", language)]
        count = int.from_bytes(group[4:6], "little")
        if not expect(count == 1, f"{icon} has {count} images, not one"):
            continue
        # GRPICONDIRENTRY: width, height, colours, reserved, planes, bit count, size, resource id.
        entry = group[6:20]
        width, height = entry[0] or 256, entry[1] or 256
        bits = int.from_bytes(entry[6:8], "little")
        image_id = int.from_bytes(entry[12:14], "little")
        expect((width, height) == ICON_SIZE, f"{icon} lists {width} x {height}, not 74 x 76")
        expect(bits == ICON_BITS, f"{icon} lists {bits}-bit colour, not 24")
        image = [data for (name, _), data in images.items() if name == image_id]
        if not expect(len(image) == 1, f"{icon} names image {image_id}, which is not there once"):
            continue
        image = image[0]
        pictures.append(image)
        # The image itself: a BITMAPINFOHEADER whose height counts the colour rows and the mask's.
        header_size = int.from_bytes(image[0:4], "little")
        if not expect(header_size == 40, f"{icon}'s image is not a bitmap (header {image[:8]!r})"):
            continue
        bitmap_width = int.from_bytes(image[4:8], "little", signed=True)
        bitmap_height = int.from_bytes(image[8:12], "little", signed=True) // 2
        bitmap_bits = int.from_bytes(image[14:16], "little")
        expect((bitmap_width, bitmap_height) == ICON_SIZE,
               f"{icon}'s image is {bitmap_width} x {bitmap_height}, not 74 x 76")
        expect(bitmap_bits == ICON_BITS, f"{icon}'s image has {bitmap_bits}-bit colour, not 24")
        # Rows are padded to four bytes; the transparency mask follows the colours, a bit per pixel.
        colour_bytes = (bitmap_width * bitmap_bits + 31) // 32 * 4 * bitmap_height
        mask = image[header_size + colour_bytes:]
        mask_bytes = (bitmap_width + 31) // 32 * 4 * bitmap_height
        expect(len(mask) == mask_bytes and not any(mask),
               f"{icon} is not fully opaque ({len(mask)} mask bytes, {sum(map(bool, mask))} set)")
    expect(len(pictures) < 2 or pictures[0] == pictures[1],
           "MAINICON shows different images in its two languages")


def check_manifest(pe):
    manifests = resources_of(pe, pefile.RESOURCE_TYPE["RT_MANIFEST"])
    # Windows reads a program's own manifest from resource 1 only.
    process = [data for (name, _), data in manifests.items() if name == 1]
    if not expect(len(process) == 1, f"no single program manifest (resource 1) among {list(manifests)}"):
        return
    root = ElementTree.fromstring(process[0])
    namespaces = {"v1": "urn:schemas-microsoft-com:asm.v1", "v3": "urn:schemas-microsoft-com:asm.v3"}
    controls = [
        identity.attrib
        for identity in root.findall("v1:dependency/v1:dependentAssembly/v1:assemblyIdentity", namespaces)
        if identity.get("name") == "Microsoft.Windows.Common-Controls"
    ]
    expect(len(controls) == 1 and controls[0].get("type") == "win32"
           and controls[0].get("version", "").split(".")[0] == "6",
           f"the manifest asks for common controls {controls}, not version 6")
    privileges = "v3:trustInfo/v3:security/v3:requestedPrivileges/v3:requestedExecutionLevel"
    levels = [element.get("level") for element in root.findall(privileges, namespaces)]
    expect(levels == ["asInvoker"], f"the manifest's execution levels are {levels}, not asInvoker")


def check_version(pe):
    versions = resources_of(pe, pefile.RESOURCE_TYPE["RT_VERSION"])
    languages = [language for _, language in versions]
    expect(languages == [GERMAN],
           f"the version block's languages are {[hex(l) for l in languages]}, not 0x407")
    if not expect(hasattr(pe, "VS_FIXEDFILEINFO") and hasattr(pe, "FileInfo"), "no readable version block"):
        return
    fixed = pe.VS_FIXEDFILEINFO[0]
    for what, high, low in (("file", fixed.FileVersionMS, fixed.FileVersionLS),
                            ("product", fixed.ProductVersionMS, fixed.ProductVersionLS)):
        version = f"{high >> 16}.{high & 0xFFFF}.{low >> 16}.{low & 0xFFFF}"
        expect(version == VERSION, f"{what} version {version}, not {VERSION}")
    tables, translations = {}, []
    for info in pe.FileInfo[0]:
        if info.Key == b"StringFileInfo":
            tables.update({table.LangID.decode(): table.entries for table in info.StringTable})
        elif info.Key == b"VarFileInfo":
            translations += [var.entry.get(b"Translation") for var in info.Var]
    expect(translations == [f"{GERMAN:#06x} {CODE_PAGE:#06x}"],
           f"translations {translations}, not German with code page 1252")
    block = f"{GERMAN:04X}{CODE_PAGE:04X}"
    expect(list(tables) == [block], f"string tables {list(tables)}, not {block}")
    strings = {key.decode(): value.decode() for key, value in tables.get(block, {}).items()}
    for name in EMPTY_STRINGS:
        expect(strings.get(name) == "", f"{name} is {strings.get(name)!r}, not empty")
    expect(strings.get("FileVersion", VERSION) == VERSION,
           f"FileVersion string {strings.get('FileVersion')!r}, not {VERSION}")


program = build()
check_icon(program)
check_manifest(program)
check_version(program)
for fault in faults:
    print(f"FAIL: {fault}", file=sys.stderr)
if faults:
    sys.exit(1)
print("Windows resources: MAINICON neutral and en-US, 74 x 76 at 24 bits; the manifest; German version")
