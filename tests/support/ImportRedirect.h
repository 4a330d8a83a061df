#pragma once
// Redirects the calls this program makes to functions of other modules by
// rewriting its own import slots. The toolkit and everything else linked
// into a test program call them through those slots, so a test can count
// or record such calls; calls made inside system DLLs are not seen.
#include <cstddef>

namespace testsupport {

struct ImportRedirect
{
    const char* name; // the imported function's name
    void* replacement;
    void** original; // receives the address the slot held, if still null
};

// Rewrites every import slot of this program whose name is in redirects,
// keeping the first original address seen for each.
void RedirectImports(ImportRedirect* redirects, size_t count);

template <size_t N> void RedirectImports(ImportRedirect (&redirects)[N])
{
    RedirectImports(redirects, N);
}

} // namespace testsupport
