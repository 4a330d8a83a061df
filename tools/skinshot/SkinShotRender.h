#pragma once
// Builds the requested skin into a real window, lays it out and paints it as
// the window itself would, and writes the picture.
#include "tools/skinshot/SkinShotOptions.h"

#include <string>

namespace skinshot {

// 0 when the picture was written; otherwise message says why not.
int RenderSkin(const Options& options, std::wstring& message);

} // namespace skinshot
