/*
 * Asks Windows once whether the processor has SSE2, for x86 builds not compiled to assume it.
 */
#include "ui/resource/TextScan.h"

namespace Veneer {
namespace textscan {

#if (defined(__i386__) || defined(__x86_64__)) && !defined(__SSE2__)
bool HasSse2()
{
    static const bool has = ::IsProcessorFeaturePresent(PF_XMMI64_INSTRUCTIONS_AVAILABLE) != FALSE;
    return has;
}
#endif

} // namespace textscan
} // namespace Veneer
