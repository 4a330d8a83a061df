"""check-imports.py <objdump> <executable>

The client ships as one file: it may import only DLLs that every Windows
has, never a runtime or library DLL that would have to ship beside it. Nor
may it import the DLLs it loads only when first needed: an import would load
them at every start, before the first window.
Exits 77 (skipped) when the executable has not been built."""
import os
import re
import subprocess
import sys

SYSTEM_DLLS = {"advapi32", "comctl32", "comdlg32", "gdi32", "gdiplus", "kernel32", "msimg32", "msvcrt",
               "ole32", "oleaut32", "shell32", "user32", "uxtheme"}
# The common controls for the first tooltip, GDI+ for the first effect text,
# the shell for the game window's notification-area icon and its customer
# service page.
LOADED_WHEN_NEEDED = {"comctl32", "gdiplus", "shell32"}
SKIPPED = 77


def imported_dlls(objdump, executable):
    listing = subprocess.run([objdump, "-p", executable], check=True, capture_output=True, text=True).stdout
    return [name.lower() for name in re.findall(r"DLL Name: (\S+)\.dll", listing, re.IGNORECASE)]


def main(objdump, executable):
    if not os.path.exists(executable):
        print(executable + " is not built: nothing to check")
        return SKIPPED
    dlls = imported_dlls(objdump, executable)
    foreign = sorted(set(dlls) - SYSTEM_DLLS)
    if "kernel32" not in dlls:
        print(executable + ": no import of KERNEL32 found; is it a Windows executable?")
        return 1
    if foreign:
        print(executable + " needs DLLs that Windows does not have: " + ", ".join(foreign))
        print("(a stale CMake cache? cmake -U 'ZLIB_*' <build tree> and build again)")
        return 1
    eager = sorted(set(dlls) & LOADED_WHEN_NEEDED)
    if eager:
        print(executable + " imports DLLs that it should load only when first needed: " + ", ".join(eager))
        return 1
    print(executable + " imports: " + ", ".join(dlls))
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
