#pragma once
// Counts the heap blocks and DIB sections this program holds, so that a test
// can see whether an operation left any behind. GetGuiResources reports no
// GDI objects under Wine, and the CRT heap cannot be walked there, so the
// program's own imports of the allocation functions and of CreateDIBSection
// / DeleteObject are redirected through counters on first use. Everything
// linked into the test program (the toolkit, the decoder, the C++ runtime)
// calls them through those imports; system DLLs are not counted.

namespace leakprobe {

// Blocks from malloc/calloc/realloc (and so operator new) not yet freed.
long LiveHeapBlocks();
// DIB sections created and not yet deleted.
long LiveDibSections();

struct Snapshot
{
    long heapBlocks;
    long dibSections;
    bool operator==(const Snapshot& other) const
    {
        return heapBlocks == other.heapBlocks && dibSections == other.dibSections;
    }
};

Snapshot Take();

} // namespace leakprobe
